#include "core/FailureText.h"
#include "core/RecreateTable.h"
#include "core/DM.h"
#include "core/EngineFailure.h"
#include "core/SupportLog.h"
#include "core/Schema.h"
#include "platform/Dialogs.h"
#include "platform/Excel.h"
#include "platform/ExcelRows.h"
#include "platform/NumberFormat.h"
#include "platform/SheetRows.h"
#include "platform/WorkbookCheck.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The copy's read refused: the Korean sentence, the engine's words to the log.
QString readRefused(const QSqlQuery& q, const QString& table) {
    const QString engineText = q.lastError().text();
    return EngineFailure::report(EngineFailure::classify(engineText), engineText, EngineFailure::Action::Read,
                                 u"copying "_s + table + u" before emptying it"_s);
}

RecreateResult createMissing(const RecreateDecl& decl, const TableDef& def) {
    RecreateResult result;
    if (!Dialogs::askYesNo(decl.missingQuestion, u" 테이블생성 유무"_s))
        return result;
    if (!DM->ExecQuery(DM->qryExec, Schema::createTableSql(def))) {
        Dialogs::message(decl.failedText + u"\n\n"_s + FailureText(), u"알림"_s, Dialogs::Icon::Information);
        result.outcome = RecreateOutcome::Failed;
        return result;
    }
    // The address lookups search through these; a failed one is made again on the next connection.
    Schema::createIndexes(*DM, def);
    Dialogs::message(decl.createdText, u"테이블 생성완료"_s, Dialogs::Icon::Information);
    result.outcome = RecreateOutcome::Created;
    return result;
}

// A cell of the copy as the uploader reads it back: dates as dates, numbers as numbers, codes
// and other texts as texts (a postal code "04524" keeps its zero).
QVariant copyValue(const QVariant& v, ColumnType type) {
    if (v.isNull())
        return {};
    switch (type) {
    case ColumnType::Date: return v.toDate();
    case ColumnType::Integer: return v.toLongLong();
    case ColumnType::Numeric: {
        double d = 0;
        return NumberFormat::parse(v.toString(), &d) ? QVariant(d) : QVariant(v.toString());
    }
    default: return v.toString();
    }
}

// What a copy holds as the uploader reads it back: its rows that hold a value, their values, and
// the number of its last row.
struct CopyShape {
    qint64 rows = 0;
    qint64 cells = 0;
    int lastRow = 0;
    void add(int row, qint64 values) {
        if (values == 0)
            return;
        ++rows;
        cells += values;
        lastRow = row;
    }
    bool operator==(const CopyShape&) const = default;
};

// The values of a row that a sheet keeps: an empty text is no cell.
qint64 valuesIn(const QVariantList& row) {
    qint64 n = 0;
    for (const QVariant& v : row)
        if (!v.isNull() && !(v.typeId() == QMetaType::QString && v.toString().isEmpty()))
            ++n;
    return n;
}

// Reads a written copy back as the uploader reads its sheet, every row; false with the cause in
// *error (in Korean, the reader's words to the log) unless it holds what was written.
bool readBack(const QString& path, const CopyShape& written, int columns, qint64 total,
              const std::function<void(qint64, qint64)>& progress, QString* error) {
    CopyShape read;
    Excel::RowReading how;
    how.columns = columns;
    QString words;
    const bool ok = Excel::readSheetCells(
        path,
        [&](int row, const Excel::RowCells& cells) {
            qint64 values = 0;
            for (qsizetype i = 0; i < cells.size(); ++i)
                values += cells.at(i).isEmpty() ? 0 : 1;
            read.add(row, values);
            if (progress && read.rows % 1000 == 0)
                progress(std::min(read.rows, total), total);
            return true;
        },
        &words, how);
    if (ok && read == written)
        return true;
    if (ok)
        words = QStringLiteral("the copy reads back %1 rows, %2 values up to row %3; written %4, %5, %6")
                    .arg(read.rows).arg(read.cells).arg(read.lastRow)
                    .arg(written.rows).arg(written.cells).arg(written.lastRow);
    Excel::refuseWrite(path, 0, words, error);
    return false;
}

// Copies every row into workbooks of at most a sheet's rows each, in key order. The reading runs
// in the caller's transaction, so the rows copied are the rows the DELETE then removes.
bool copyRows(const RecreateDecl& decl, const TableDef& def, qint64 total,
              const std::function<void(qint64, qint64)>& progress, RecreateResult* result, qint64* copied,
              QString* error) {
    QStringList select;
    QList<ColumnType> types;
    for (const RecreateDecl::CopyColumn& c : decl.copyLayout) {
        const ColumnDef* col = c.column.isEmpty() ? nullptr : def.column(c.column);
        select << (col ? col->name : u"NULL"_s);
        types << (col ? col->type : ColumnType::Varchar);
    }
    QVariantList titles;
    for (const RecreateDecl::CopyColumn& c : decl.copyLayout)
        titles << c.title;

    // Read forward only: a table of some hundred thousand rows is never held whole.
    QSqlQuery q(DM->Database1);
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    DM->countStatement();
    const QString sql =
        u"SELECT "_s + select.join(u", "_s) + u" FROM "_s + def.name + u" ORDER BY "_s + def.primaryKey.join(u", "_s);
    if (!DM->runAlive([&q, &sql] { return q.exec(sql); })) {
        *error = readRefused(q, def.name);
        return false;
    }
    // Each copy is written under a temporary name and put under its own only once it reads back
    // whole: a program ended meanwhile leaves no half copy that looks like a whole one.
    std::vector<std::unique_ptr<Excel::WorkFile>> files;
    std::unique_ptr<Excel::RowWriter> out;
    QList<CopyShape> shapes; // of each copy, as written
    auto finish = [&]() {
        if (!out)
            return true;
        const bool ok = out->close(error);
        out.reset();
        return ok;
    };
    auto add = [&](const QVariantList& row) {
        const bool ok = out->addRow(row);
        shapes.last().add(out->rows(), valuesIn(row));
        return ok;
    };
    qint64 done = 0;
    if (progress)
        progress(0, total);
    bool written = true;
    while (q.next()) {
        if (!out || out->rows() > Excel::RowWriter::MaxDataRows) {
            if (!finish())
                return false;
            files.push_back(std::make_unique<Excel::WorkFile>(DeleteCopyStem(def.name)));
            out = std::make_unique<Excel::RowWriter>(files.back()->part(), decl.label);
            shapes.append(CopyShape());
            add(titles);
        }
        QVariantList row;
        row.reserve(types.size());
        for (int i = 0; i < types.size(); ++i)
            row << copyValue(q.value(i), types.at(i));
        if (!add(row)) {
            written = false;
            break;
        }
        ++done;
        if (progress && done % 1000 == 0)
            progress(done, total);
    }
    *copied = done;
    if (written && q.lastError().isValid()) {
        *error = readRefused(q, def.name);
        finish();
        return false;
    }
    if (!finish())
        return false;
    // Nothing is deleted on the word of the writing library alone: each copy must read back whole.
    for (size_t i = 0; i < files.size(); ++i)
        if (!readBack(files[i]->part(), shapes.at(qsizetype(i)), int(titles.size()), total, progress, error))
            return false;
    for (const std::unique_ptr<Excel::WorkFile>& file : files) {
        if (!file->putInPlace(error))
            return false;
        result->copies << file->path();
    }
    return true;
}

void removeCopies(const QStringList& copies) {
    for (const QString& f : copies)
        QFile::remove(f);
}

} // namespace

QString DeleteCopyStem(const QString& table) {
    return table + u"_삭제전자료"_s;
}

bool IsDeleteCopy(const QString& path, const QString& table) {
    return QFileInfo(path).fileName().startsWith(DeleteCopyStem(table) + u'_', Qt::CaseInsensitive);
}

QString TableInUseText(const QString& stem) {
    return stem + u"테이블을 사용중이어서 삭제할 수 없습니다.!!! 사용중인 화면을 닫은후 다시 실행하세요."_s;
}

RecreateResult RecreateTable(const RecreateDecl& decl, const std::function<void(qint64, qint64)>& progress) {
    RecreateResult result;
    const TableDef* def = Schema::table(decl.table);
    if (!DM || !def) {
        result.outcome = RecreateOutcome::Failed;
        return result;
    }
    // Our own scratch queries and kept statements must not keep the table open.
    DM->qryOpen.finish();
    DM->qryExec.finish();
    DM->forgetStatements();
    if (!DM->tableExists(def->name))
        return createMissing(decl, *def);

    qint64 rows = 0;
    {
        // A large table takes its time to count: the window paints meanwhile.
        const KeepAlive alive;
        QSqlQuery count = DM->newQuery();
        if (!DM->OpenQuery(count, u"SELECT COUNT(*) FROM "_s + def->name) ||
            !DM->runAlive([&count] { return count.next(); })) {
            Dialogs::message(decl.failedText + u"\n\n"_s + FailureText(), u"알림"_s, Dialogs::Icon::Information);
            result.outcome = RecreateOutcome::Failed;
            return result;
        }
        rows = count.value(0).toLongLong();
    }
    const QString what = decl.label + u" 테이블("_s + def->name + u")"_s;
    const QString question =
        rows > 0 ? what + u"에 저장된 자료 "_s + NumberFormat::format(u"#,##0"_s, double(rows)) +
                       u"건을 모두 삭제합니다.\n(다른 화면에서 등록한 자료도 함께 삭제됩니다.)\n"
                       u"삭제할 자료는 먼저 엑셀파일로 ZkExcel 폴더에 보관합니다.\n\n정말로 삭제 하시겠습니까?"_s
                 : what + u"에 저장된 자료가 없습니다.\n\n정말로 삭제 하시겠습니까?"_s;
    if (!Dialogs::askYesNo(question, u"삭제확인"_s, Dialogs::Icon::Question, Dialogs::No))
        return result;

    SaveInProgress saving;
    Transaction t;
    QString error;
    qint64 copied = 0;
    if (!copyRows(decl, *def, rows, progress, &result, &copied, &error)) {
        if (progress)
            progress(-1, -1);
        removeCopies(result.copies);
        result.copies.clear();
        if (const QString words = Excel::takeWriteWords(); !words.isEmpty())
            SupportLog::write(u"copying "_s + def->name + u" before emptying it"_s, words);
        Dialogs::message(what + u"의 자료를 엑셀파일로 보관하지 못해 삭제하지 않았습니다.!!!\n\n"_s + error, u"알림"_s,
                         Dialogs::Icon::Information);
        result.outcome = RecreateOutcome::CopyFailed;
        return result;
    }
    QSqlQuery del = DM->newQuery();
    bool deleted = DM->ExecQuery(del, u"DELETE FROM "_s + def->name);
    error = DM->lastError();
    const qint64 removed = deleted ? del.numRowsAffected() : 0;
    // Rows another station committed after the copy was read would go without a copy.
    if (deleted && removed != copied) {
        deleted = false;
        error = u"다른 사용자가 자료를 저장하고 있습니다."_s;
    }
    if (!deleted || !t.commit()) {
        if (progress)
            progress(-1, -1);
        if (error.isEmpty())
            error = DM->lastError();
        removeCopies(result.copies);
        result.copies.clear();
        Dialogs::message(TableInUseText(decl.label + u' ') + u"\n\n"_s + error, u"알림"_s,
                         Dialogs::Icon::Information);
        result.outcome = RecreateOutcome::InUse;
        return result;
    }
    // The engine clears the deleted rows away on the next full read; doing it here keeps that
    // work out of the upload that follows, whose first insert would otherwise wait on it.
    if (removed > 0) {
        const KeepAlive alive;
        QSqlQuery sweep = DM->newQuery();
        if (DM->OpenQuery(sweep, u"SELECT COUNT(*) FROM "_s + def->name))
            DM->runAlive([&sweep] { return sweep.next(); });
    }
    if (progress)
        progress(-1, -1);
    result.outcome = RecreateOutcome::Emptied;
    result.rowsRemoved = removed;
    QString done = decl.createdText;
    if (!result.copies.isEmpty())
        done += u"\n\n삭제한 자료 "_s + NumberFormat::format(u"#,##0"_s, double(removed)) +
                u"건은 다음 엑셀파일에 보관하였습니다.\n"_s + result.copies.join(u'\n');
    Dialogs::message(done, u"테이블 생성완료"_s, Dialogs::Icon::Information);
    return result;
}
