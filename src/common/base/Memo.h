#pragma once
// The memos of the screens: several lines of text for a table's column. What is typed, pasted or
// dropped stops at the memo's bound in whole characters (as the typing limit of an edit does) and
// brings no half of a surrogate pair; a text the program sets (a stored row) passes whole. A memo
// stored in a text column is bounded by the column; one stored in a BLOB by BlobCharacters, so that
// a megabyte pasted by mistake is cut at once instead of being laid out and refused at the save.
#include "platform/WholeCharacters.h"

#include <QPlainTextEdit>
#include <QTextEdit>

namespace MemoText {

// The bound of a memo stored as rich text in a BLOB: characters as a reader sees them.
inline constexpr int BlobCharacters = 30000;

// What of `text` may be put in at the memo's cursor (in place of its selection) within the bound.
QString fitted(const QTextDocument* document, const QTextCursor& cursor, const QString& text,
               const WholeCharacters::Bound& bound);

} // namespace MemoText

// A plain-text memo.
class Memo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Memo(QWidget* parent = nullptr);
    // A memo of a text column bounds itself by the column's width; the bound is given otherwise.
    void setBound(const WholeCharacters::Bound& bound) { m_bound = bound; }
    void setColumn(const QString& table, const QString& column);
    const WholeCharacters::Bound& bound() const { return m_bound; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    WholeCharacters::Bound m_bound;
};

// A rich-text memo (kept as HTML in a BLOB): BlobCharacters unless told otherwise. A pasted rich
// text keeps its formatting when its text fits whole; otherwise the part that fits comes as plain
// text.
class RichMemo : public QTextEdit {
    Q_OBJECT
public:
    explicit RichMemo(QWidget* parent = nullptr);
    void setBound(const WholeCharacters::Bound& bound) { m_bound = bound; }
    const WholeCharacters::Bound& bound() const { return m_bound; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    WholeCharacters::Bound m_bound{MemoText::BlobCharacters, WholeCharacters::Count::Characters, 0};
};
