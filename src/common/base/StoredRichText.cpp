/*
 * Tells stored bytes apart as RTF, HTML or plain text and turns them into what an editor, a report
 * or a grid takes. The RTF test comes first; other bytes are read as UTF-8, and Qt's guess decides
 * whether they are markup. RTF goes through a single-pass reader that keeps the text alone, so
 * once such a value has been shown in an editor and taken back with of(), it is HTML without the
 * old formatting.
 */
#include "common/base/StoredRichText.h"
#include "platform/Dialogs.h"
#include "platform/RichText.h"

#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace StoredRichText {

bool isRtf(const QByteArray& bytes) {
    return bytes.trimmed().startsWith("{\\rtf");
}

QString rtfToPlainText(const QByteArray& rtf) {
    struct Group {
        bool skip = false;
        int uc = 1;
    };
    static const QList<QByteArray> skipped = {"fonttbl",
                                              "colortbl",
                                              "stylesheet",
                                              "info",
                                              "pict",
                                              "object",
                                              "header",
                                              "footer",
                                              "themedata",
                                              "listtable",
                                              "listoverridetable",
                                              "generator",
                                              "xmlnstbl",
                                              "datastore"};
    QList<Group> stack{Group{}};
    QString out;
    QByteArray pendingBytes; // \'hh bytes, decoded together (two-byte code pages)
    QByteArray codePage = "windows-1252";
    int skipChars = 0; // fallback characters after a \u
    // Has to run before other text is written, or the waiting bytes would land behind it. A code
    // page without a decoder falls back to Latin-1.
    auto flush = [&] {
        if (pendingBytes.isEmpty())
            return;
        QStringDecoder dec(codePage.constData());
        out += dec.isValid() ? dec.decode(pendingBytes) : QString::fromLatin1(pendingBytes);
        pendingBytes.clear();
    };
    auto emitChar = [&](QChar c) {
        flush();
        if (!stack.last().skip)
            out += c;
    };
    const int n = int(rtf.size());
    for (int i = 0; i < n; ++i) {
        const char ch = rtf[i];
        if (ch == '{') {
            flush();
            stack.append(stack.last());
            continue;
        }
        if (ch == '}') {
            flush();
            // The bottom entry stays even when closing braces outnumber opening ones, because
            // stack.last() needs an entry.
            if (stack.size() > 1)
                stack.removeLast();
            continue;
        }
        // Raw line breaks only lay out the RTF source; those of the text come from \par, \line or
        // a backslash at a line's end.
        if (ch == '\r' || ch == '\n')
            continue;
        if (ch != '\\') {
            if (skipChars > 0) {
                --skipChars;
                continue;
            }
            if (stack.last().skip)
                continue;
            // An unescaped byte above ASCII belongs to the code page as well, so it waits with the
            // \'hh bytes.
            if (static_cast<unsigned char>(ch) >= 0x80) {
                pendingBytes.append(ch);
                continue;
            }
            flush();
            out += QLatin1Char(ch);
            continue;
        }
        if (++i >= n)
            break;
        const char c = rtf[i];
        if (c == '\'') {
            const bool okHex = i + 2 < n;
            const int byte = okHex ? rtf.mid(i + 1, 2).toInt(nullptr, 16) : 0;
            // Moves to the second hex digit; the loop steps past it. The whole escape counts as
            // one substitute character below.
            i += 2;
            if (skipChars > 0) {
                --skipChars;
                continue;
            }
            if (!stack.last().skip)
                pendingBytes.append(char(byte));
            continue;
        }
        // \* marks a destination that a reader may ignore, so the rest of its group is left out.
        if (c == '*') {
            stack.last().skip = true;
            continue;
        }
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            if (c == '\\' || c == '{' || c == '}')
                emitChar(QLatin1Char(c));
            else if (c == '\r' || c == '\n')
                emitChar(QLatin1Char('\n'));
            else if (c == '~')
                emitChar(QChar(0x00A0));
            continue;
        }
        int j = i;
        while (j < n && std::isalpha(static_cast<unsigned char>(rtf[j])))
            ++j;
        const QByteArray word = rtf.mid(i, j - i);
        int k = j;
        if (k < n && (rtf[k] == '-' || std::isdigit(static_cast<unsigned char>(rtf[k])))) {
            ++k;
            while (k < n && std::isdigit(static_cast<unsigned char>(rtf[k])))
                ++k;
        }
        const bool hasNum = k > j;
        const int num = hasNum ? rtf.mid(j, k - j).toInt() : 0;
        // One space after a control word ends it and is not text. In "\par A" the word starts at
        // 1, j is 4, k becomes 5 and i 4, so the loop goes on at the A.
        if (k < n && rtf[k] == ' ')
            ++k;
        i = k - 1;
        if (skipped.contains(word)) {
            stack.last().skip = true;
        } else if (word == "par" || word == "line") {
            emitChar(QLatin1Char('\n'));
        } else if (word == "tab") {
            emitChar(QLatin1Char('\t'));
        } else if (word == "ansicpg" && hasNum) {
            // Kept outside Group, so it holds until another \ansicpg: 949 gives "windows-949".
            codePage = "windows-" + QByteArray::number(num);
        } else if (word == "uc" && hasNum) {
            stack.last().uc = num;
        } else if (word == "u" && hasNum) {
            // The number is a signed 16-bit value: -21504 becomes 44032, which is U+AC00.
            emitChar(QChar(char16_t(num < 0 ? num + 65536 : num)));
            skipChars = stack.last().uc;
        }
    }
    flush();
    while (out.endsWith(QLatin1Char('\n')))
        out.chop(1);
    return out;
}

void show(QTextEdit* edit, const QByteArray& stored) {
    if (isRtf(stored)) {
        edit->setPlainText(rtfToPlainText(stored));
        return;
    }
    const QString text = QString::fromUtf8(stored);
    if (Qt::mightBeRichText(text))
        edit->setHtml(text);
    else
        edit->setPlainText(text);
}

QByteArray of(const QTextEdit* edit) {
    return edit->toHtml().toUtf8();
}

QString html(const QByteArray& stored) {
    // WhiteSpacePre keeps the line breaks and runs of spaces that HTML would otherwise fold.
    if (isRtf(stored))
        return Qt::convertFromPlainText(rtfToPlainText(stored), Qt::WhiteSpacePre);
    const QString text = QString::fromUtf8(stored);
    return Qt::mightBeRichText(text) ? text : Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
}

QString plainText(const QByteArray& stored) {
    if (isRtf(stored))
        return rtfToPlainText(stored);
    const QString text = QString::fromUtf8(stored);
    if (!Qt::mightBeRichText(text))
        return text;
    // Read into a document that loads nothing the text names.
    ContainedTextDocument doc;
    doc.setHtml(text);
    return doc.toPlainText();
}

bool chooseSelectionFont(QTextEdit* edit, bool withColour) {
    QTextCursor cursor = edit->textCursor();
    if (!cursor.hasSelection())
        return false;
    QFont font = edit->document()->defaultFont();
    if (!Dialogs::chooseFont(font))
        return false;
    QTextCharFormat format;
    // setFont sets every font property, so a selection of mixed sizes or weights becomes uniform,
    // while properties the format does not hold survive the merge.
    format.setFont(font);
    if (withColour) {
        QColor colour = cursor.charFormat().foreground().color();
        // Cancelling the colour dialog still applies the font chosen before it.
        if (Dialogs::chooseColor(colour))
            format.setForeground(colour);
    }
    cursor.mergeCharFormat(format);
    edit->setTextCursor(cursor);
    return true;
}

} // namespace StoredRichText
