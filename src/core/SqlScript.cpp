#include "core/SqlScript.h"
#include "core/DM.h"
#include "platform/Dialogs.h"
#include "platform/Localisation.h"
#include "platform/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

const QList<ScriptItem>& scriptItems() {
    static const QList<ScriptItem> items{
        {u"SQL_Cad_QUERY_EXE"_s, u"설비작업관리"_s, u"설비작업관리 SQL 파일실행"_s, u"설비작업관리"_s,
         u" 설비작업관리 프로그램 장바 점검 주기를 업데이트 트리거 SQL 스크레 파일을 실행하는 작업을 수행합니다.(프로그램 처음  실행시 한번만 실행)"_s},
        {u"SQL_INOUT_QUERY_EXE"_s, u"장비이력괸리"_s, u"장비이력관리 SQL 파일실행"_s, u"설비이력관리"_s,
         u" 설비이력관리 프로그램 장바 점검 주기를 업데이트 트리거 SQL 스크레 파일을 실행하는 작업을 수행합니다.(프로그램 처음  실행시 한번만 실행)"_s},
    };
    return items;
}

namespace {

// Takes a finished statement: isql's own commands change the terminator or are left out.
void takeStatement(const QString& raw, QString& terminator, QStringList& out) {
    static const QRegularExpression setTerm(u"^SET\\s+TERM\\s+(\\S+)$"_s, QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression commit(u"^COMMIT(\\s+WORK)?$"_s, QRegularExpression::CaseInsensitiveOption);
    const QString s = raw.trimmed();
    if (s.isEmpty() || commit.match(s).hasMatch())
        return;
    const QRegularExpressionMatch m = setTerm.match(s);
    if (m.hasMatch()) {
        terminator = m.captured(1);
        return;
    }
    out << s;
}

} // namespace

QStringList SplitSqlScript(const QString& text) {
    QStringList out;
    QString terminator = u";"_s;
    QString current;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = text[i];
        if (c == u'\'' || c == u'"') {
            // A quoted text or name runs to its closing quote; a doubled quote reopens it.
            const qsizetype end = text.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? n : end + 1;
            current += text.mid(i, stop - i);
            i = stop;
        } else if (c == u'-' && i + 1 < n && text[i + 1] == u'-') {
            const qsizetype end = text.indexOf(u'\n', i);
            current += u' ';
            i = end < 0 ? n : end + 1;
        } else if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            const qsizetype end = text.indexOf(u"*/"_s, i + 2);
            current += u' ';
            i = end < 0 ? n : end + 2;
        } else if (text.mid(i, terminator.size()) == terminator) {
            takeStatement(current, terminator, out);
            current.clear();
            i += terminator.size();
        } else {
            current += c;
            ++i;
        }
    }
    takeStatement(current, terminator, out);
    return out;
}

bool ExecScript(const QStringList& statements, QString* error) {
    Transaction t;
    if (!t.active()) {
        if (error)
            *error = DM ? DM->lastError() : QString();
        return false;
    }
    QSqlQuery q = DM->newQuery();
    for (qsizetype i = 0; i < statements.size(); ++i) {
        if (!DM->ExecQuery(q, statements.at(i))) {
            if (error)
                *error = QStringLiteral("스크립트의 %1번째 문장을 실행하지 못했습니다.\n").arg(i + 1) + DM->lastError();
            return false;
        }
    }
    if (!t.commit()) {
        if (error)
            *error = DM->lastError();
        return false;
    }
    return true;
}

bool RunSqlScriptFile(const QString& path, const QString& prefix) {
    QString error;
    bool ok = false;
    // The file the user picked is read within bounds: only a plain file (a pipe or a device would
    // never end), and none larger than a script of the program's size could be.
    constexpr qint64 MaxScriptBytes = 16 * 1024 * 1024;
    const QFileInfo info(path);
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        error = u"파일을 열 수 없습니다: "_s + path;
    } else if (const QByteArray text = file.read(MaxScriptBytes + 1); text.size() > MaxScriptBytes) {
        // Never a part of the file run as if it were the whole (one that grew meanwhile included).
        error = u"SQL 파일이 너무 큽니다 (%1 바이트, %2 MB까지): "_s.arg(std::max(info.size(), qint64(text.size())))
                    .arg(MaxScriptBytes / (1024 * 1024)) +
                path;
    } else {
        bool readable = false;
        const QString script = Localisation::decodeText(text, &readable);
        const QStringList statements = readable ? SplitSqlScript(script) : QStringList();
        // A script whose letters cannot be read is never run with some of them replaced.
        if (!readable)
            error = u"SQL 파일의 글자를 읽을 수 없습니다 (UTF-8도 한글 완성형(CP949)도 아닙니다): "_s + path;
        else if (statements.isEmpty())
            error = u"실행할 SQL 문이 없습니다."_s;
        else
            ok = ExecScript(statements, &error);
    }
    if (ok)
        Dialogs::info(prefix + u" 장비 점검주기 업데이트 성공!"_s, u"업데이트 성공"_s);
    else
        Dialogs::info(prefix + u" 장비 점검주기 업데이트가 실패!"_s + u"\n"_s + error, u"업데이트 에러"_s);
    return ok;
}

bool RunSqlScript(const QString& prefix) {
    const QString path =
        Dialogs::openFileName(u"SQL 파일 열기"_s, Paths::scriptDir(), u"SQL files (*.sql);;All files (*)"_s);
    if (path.isEmpty())
        return false;
    return RunSqlScriptFile(path, prefix);
}
