// The two runs of the uploader frame: reading a sheet into the grid and writing the grid.
#include "common/base/Session.h"
#include "core/BulkStatement.h"
#include "core/DM.h"
#include "core/SupportLog.h"
#include "import/UploadModel.h"
#include "import/UploadRows.h"
#include "import/UploaderScreen.h"
#include "platform/Dialogs.h"
#include "platform/HandOff.h"
#include "platform/LetGo.h"
#include "platform/Paths.h"
#include "platform/SheetRows.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QSqlQuery>
#include <QTimer>
#include <QVarLengthArray>
#include <atomic>
#include <chrono>
#include <thread>

using namespace Qt::StringLiterals;

namespace {
// Rows go from the thread that parses a sheet to the one that keeps them this many at a time.
constexpr qsizetype BatchRows = 256;

// Rows on their way from the thread that parses a sheet: their characters one after another,
// with no object per row or cell.
struct RowBatch {
    QString chars;
    QList<quint32> cellEnds; // where each cell ends in chars
    QList<quint32> rowEnds;  // where each row's cells end in cellEnds
    QList<quint64> errors;   // the cells holding an error value: row << 16 | column
    QList<quint64> uncomputed; // the cells holding a formula without a stored result: the same
    QList<quint64> dated; // the cells of number columns holding a date or time: the same

    qsizetype size() const { return rowEnds.size(); }
    // A row's cells; those of `shown` columns as their number format shows them, dates and times
    // in `numbers` columns as the sheet shows them (and marked).
    void append(const Excel::RowCells& cells, const QList<bool>& shown, const QList<bool>& numbers) {
        for (qsizetype i = 0; i < cells.size(); ++i) {
            const bool date = numbers.value(i) && cells.isDated(i);
            chars += shown.value(i) || date ? cells.shown(i) : cells.at(i);
            cellEnds << quint32(chars.size());
            if (cells.isError(i))
                errors << (quint64(rowEnds.size()) << 16 | quint64(i));
            if (cells.isUncomputed(i))
                uncomputed << (quint64(rowEnds.size()) << 16 | quint64(i));
            if (date)
                dated << (quint64(rowEnds.size()) << 16 | quint64(i));
        }
        rowEnds << quint32(cellEnds.size());
    }
    void appendEmpty() { rowEnds << quint32(cellEnds.size()); }
    // The cells of row r, read in place.
    void row(qsizetype r, QVarLengthArray<QStringView, 32>* out) const {
        out->clear();
        for (quint32 c = r == 0 ? 0 : rowEnds[r - 1]; c < rowEnds[r]; ++c) {
            const quint32 from = c == 0 ? 0 : cellEnds[c - 1];
            out->append(QStringView(chars).sliced(from, cellEnds[c] - from));
        }
    }
};
using RowBatches = HandOff<RowBatch>;
} // namespace

namespace Upload {

QStringList UploaderDecl::sheetTitles() const {
    QStringList out;
    for (const Column& c : columns) {
        if (c.sheetTitle.isEmpty())
            break;
        out << c.sheetTitle;
    }
    return out;
}

QStringList UploaderDecl::gridTitles() const {
    QStringList out;
    for (const Column& c : columns)
        out << (c.gridTitle.isEmpty() ? c.sheetTitle : c.gridTitle);
    return out;
}

} // namespace Upload

void UploaderScreen::Btn_ExcelClick() {
    if (m_running)
        return;
    const QString dir = Paths::inProgramDir(m_decl.folder);
    Paths::ensureDir(dir);
    const QString path =
        Dialogs::openFileName(u"열기"_s, dir, u"엑셀 통합문서 (*.xlsx *.xls *.XLSX *.XLS);;모든 파일 (*)"_s);
    if (!path.isEmpty())
        ImportSheetToGrid(path);
}

bool UploaderScreen::ImportSheetToGrid(const QString& path) {
    const QStringList titles = m_decl.sheetTitles();
    const int keep = int(titles.size());
    const int columns = qMax(m_decl.gridColumns, int(m_decl.columns.size()));
    setRunning(true);
    showProgress(Work::Import, 1000);
    // The stamps of every data row; they go on as the rows are read unless values are derived
    // from the row, after the read.
    int stampTime = -1, stampId = -1;
    for (int c = 0; c < m_decl.columns.size(); ++c) {
        if (m_decl.columns.at(c).kind == Upload::Kind::ChangeTime)
            stampTime = c;
        else if (m_decl.columns.at(c).kind == Upload::Kind::Operator)
            stampId = c;
    }
    // As ever, rows are completed only for a member with stamps or a hook of its own.
    const bool completed = stampTime >= 0 || stampId >= 0 || m_decl.derive;
    const bool derives = completed && derivesRows();
    const QString time = changeTime(), who = operatorId();
    const auto stamp = [&](QStringList& cells) {
        while (cells.size() < columns)
            cells << QString();
        if (stampTime >= 0)
            cells[stampTime] = time;
        if (stampId >= 0)
            cells[stampId] = who;
    };
    // The sheet is parsed beside the window; this thread takes the parsed rows in batches as
    // they come, stamps them, keeps them and checks them as the save will, so that the check is
    // done when the read is.
    const bool stampWhileReading = completed && !derives;
    // A number in a column written as text is taken as the sheet shows it ("03000", not 3000).
    const QList<bool> asShown = Upload::shownColumns(m_decl);
    // A date or time in a number column is refused, quoted as the sheet shows it.
    const QList<bool> numbers = Upload::numberColumns(m_decl);
    RowBatches batches(16);
    QString error, words;
    bool ok = false;
    std::atomic<int> share{0};
    std::thread reader([&] {
        Excel::RowReading how;
        how.columns = keep;
        how.shownColumns = asShown;
        how.shownDateColumns = numbers;
        how.words = &words;
        how.progress = [&share](double s) { share = int(s * 1000); };
        RowBatch batch;
        qsizetype count = 0;
        const auto added = [&] {
            ++count;
            if (batch.size() >= BatchRows)
                batches.put(std::exchange(batch, {}));
        };
        // Row 1 is the title row: the data rows are sheet rows 2 and below, wherever the used range starts.
        ok = Excel::readSheetCells(
            path,
            [&](int row, const Excel::RowCells& cells) {
                if (row < 2)
                    return true;
                while (count < row - 2) {
                    batch.appendEmpty();
                    added();
                }
                batch.append(cells, asShown, numbers);
                added();
                return true;
            },
            &error, how);
        batches.put(std::move(batch));
        batches.finish();
    });
    TextRows rows;
    Upload::RowCheck check(m_decl);
    QVarLengthArray<QStringView, 32> views;
    for (;;) {
        RowBatch batch;
        // Within a paint's time, so that the progress moves while the parser works.
        if (batches.take(&batch, std::chrono::milliseconds(20)) == RowBatches::Take::Finished)
            break;
        qsizetype nextError = 0, nextUncomputed = 0, nextDated = 0;
        for (qsizetype r = 0; r < batch.size(); ++r) {
            batch.row(r, &views);
            if (stampWhileReading) {
                while (views.size() < columns)
                    views.append(QStringView());
                if (stampTime >= 0)
                    views[stampTime] = time;
                if (stampId >= 0)
                    views[stampId] = who;
            }
            rows.append(views.constData(), views.size());
            for (; nextError < batch.errors.size() && qsizetype(batch.errors.at(nextError) >> 16) == r; ++nextError)
                rows.markError(rows.size() - 1, int(batch.errors.at(nextError) & 0xFFFF));
            for (; nextUncomputed < batch.uncomputed.size() && qsizetype(batch.uncomputed.at(nextUncomputed) >> 16) == r;
                 ++nextUncomputed)
                rows.markUncomputed(rows.size() - 1, int(batch.uncomputed.at(nextUncomputed) & 0xFFFF));
            for (; nextDated < batch.dated.size() && qsizetype(batch.dated.at(nextDated) >> 16) == r; ++nextDated)
                rows.markDated(rows.size() - 1, int(batch.dated.at(nextDated) & 0xFFFF));
            if (!derives)
                check.add(int(rows.size()), rows);
        }
        step(share);
    }
    reader.join();
    if (ok && derives) {
        TextRows read = std::move(rows);
        rows = TextRows();
        rows.takeMarks(read);
        for (qsizetype r = 0; r < read.size(); ++r) {
            QStringList cells = read.row(r);
            stamp(cells);
            deriveRow(int(r) + 1, cells);
            rows.append(cells);
            check.add(int(r) + 1, rows);
        }
    }
    auto checked = std::make_unique<Upload::Checked>();
    if (ok)
        checked->ok = check.finish(&checked->prepared, &checked->faults, &checked->faultCount);
    hideProgress();
    setRunning(false);
    if (!ok) {
        // The library's own words go to the log; the box tells the cause in Korean.
        if (!words.isEmpty())
            SupportLog::write(u"reading the workbook "_s + path, words);
        message(u"엑셀 파일을 읽지 못했습니다: %1\n%2"_s.arg(QFileInfo(path).fileName(), error),
                u"엑셀 파일 확인"_s, int(Dialogs::Icon::Warning), Dialogs::Ok);
        return false;
    }
    rows.squeeze();
    const qsizetype count = rows.size();
    QStringList shown;
    for (const Upload::Column& c : m_decl.columns)
        shown << (c.sheetTitle.isEmpty() ? c.gridTitle : c.sheetTitle);
    m_rows->setRows(shown, columns, std::move(rows));
    checked->generation = m_rows->generation();
    m_checked = std::move(checked);
    m_count->setText(m_decl.countLabel.isEmpty()
                         ? m_decl.countPrefix + QString::number(count) + u" 건입니다."_s
                         : u"총 "_s + QString::number(count) + u" 건입니다."_s);
    if (!m_decl.countLabel.isEmpty()) {
        m_count->show();
        m_countLabel->show();
    }
    message(u"엑셀데이타 업로드가 완료 되었습니다.!!!"_s, u"업로드 완료"_s, int(Dialogs::Icon::Information),
            Dialogs::Ok);
    return true;
}

bool UploaderScreen::SaveGridRows() {
    if (m_running)
        return false;
    if (m_rows->cell(0, 1).trimmed().isEmpty()) {
        message(u"엑셀데이터를 업로드하고 작업하세요.!!!"_s, u"업로드 점검"_s,
                int(Dialogs::Icon::Information), Dialogs::Ok);
        return false;
    }
    if (message(u"데이타를 저장 하시겠습니까?"_s, u"저장확인"_s, int(Dialogs::Icon::Question),
                Dialogs::Yes | Dialogs::No) != Dialogs::Yes)
        return false;
    // Every row is checked before anything is written.
    SaveInProgress saving;
    setRunning(true);
    showProgress(Work::Save, m_rows->dataRows());
    // The import checked the rows as it read them; a grid filled otherwise is checked now, on a
    // thread of its own while the window paints (the grid stays as it is while the save runs).
    if (!m_checked || m_checked->generation != m_rows->generation()) {
        auto checked = std::make_unique<Upload::Checked>();
        Upload::RowCheck check(m_decl);
        std::atomic<int> done{0};
        HandOff<int> checking(1);
        std::thread checker([&check, &done, &checking, c = checked.get(), rows = m_rows] {
            for (int r = 0; r < rows->dataRows(); ++r) {
                check.add(r + 1, *rows);
                done.store(r + 1, std::memory_order_relaxed);
            }
            c->ok = check.finish(&c->prepared, &c->faults, &c->faultCount);
            checking.finish();
        });
        int none = 0;
        while (checking.take(&none, std::chrono::milliseconds(10)) == HandOff<int>::Take::Waiting)
            step(done.load(std::memory_order_relaxed));
        checker.join();
        checked->generation = m_rows->generation();
        m_checked = std::move(checked);
    }
    const Upload::Checked& checked = *m_checked;
    const Upload::Prepared& prepared = checked.prepared;
    if (!checked.ok) {
        hideProgress();
        setRunning(false);
        message(Upload::faultText(*m_rows, checked.faults, checked.faultCount), u"오류"_s, int(Dialogs::Icon::Error),
                Dialogs::Ok);
        return false;
    }
    bool replace = false;
    // The count the replace question names and the DELETE of the whole book are long too.
    const KeepAlive alive;
    if (m_decl.beforeWrite && !m_decl.beforeWrite(&replace)) {
        hideProgress();
        setRunning(false);
        return false;
    }
    m_gauge->setRange(0, qMax(1, int(prepared.gridRows.size())));
    // One transaction, one prepared INSERT: a row the database refuses leaves the table as it was.
    int failedRow = 0;
    QString failure;
    {
        // A refused row or an ending program rolls back at once: the engine clears the rows
        // written so far away later, instead of undoing them one by one now.
        Transaction tx(TDM::Undo::LeftToEngine);
        QSqlQuery emptying = DM->newQuery();
        BulkStatement insert;
        if (!tx.active() || (replace && !DM->ExecQuery(emptying, u"DELETE FROM "_s + m_decl.table)) ||
            !insert.prepare(Upload::insertSql(m_decl.table, prepared.fields))) {
            failure = DM->lastError();
        } else {
            // A few hundred rows a run, each converted from the grid and laid out for the INSERT
            // on a thread of its own up to eight runs ahead of the writing (the grid stays as it is
            // while the save runs). The statements take run after run themselves, many runs to a
            // hand-over: handed over run by run, they would wait for the window's thread (and a
            // paint it is in) between every two.
            constexpr qsizetype Run = 512, RowsPerHandOver = 16 * Run;
            const qsizetype count = prepared.gridRows.size();
            using LaidRuns = HandOff<BulkStatement::Laid>;
            // Runs laid ahead absorb a moment the laying thread is not scheduled.
            LaidRuns laidRuns(8);
            std::thread layer([&laidRuns, &prepared, &insert, rows = m_rows, count] {
                for (qsizetype from = 0; from < count; from += Run) {
                    QList<QVariantList> out;
                    const qsizetype end = qMin(count, from + Run);
                    out.reserve(end - from);
                    for (qsizetype k = from; k < end; ++k)
                        out << prepared.values(*rows, k);
                    if (!laidRuns.put(insert.layOut(out)))
                        return;
                }
                laidRuns.finish();
            });
            BulkStatement::Laid run;
            const auto next = [&laidRuns, &run]() -> const BulkStatement::Laid* {
                return laidRuns.take(&run) == LaidRuns::Take::Piece ? &run : nullptr;
            };
            // The gauge follows the rows written as the window paints meanwhile.
            qsizetype before = 0;
            std::atomic<qsizetype> inHandOver{0};
            QTimer gauge;
            connect(&gauge, &QTimer::timeout, this,
                    [&] { showDone(before + inHandOver.load(std::memory_order_relaxed)); });
            gauge.start(30);
            for (bool finished = false; !finished;) {
                qsizetype ran = 0;
                if (!insert.execRuns(next, RowsPerHandOver, &ran, &finished, &inHandOver)) {
                    if (before + ran < count)
                        failedRow = prepared.gridRows.at(before + ran);
                    failure = DM->lastError();
                    break;
                }
                before += ran;
                inHandOver.store(0, std::memory_order_relaxed);
                step(before);
            }
            gauge.stop();
            laidRuns.stop();
            layer.join();
            if (failure.isEmpty() && !tx.commit())
                failure = DM->lastError().isEmpty() ? u"커밋하지 못했습니다."_s : DM->lastError();
        }
    }
    // The grid empties after a save; what was worked out for its rows goes beside the window.
    if (failure.isEmpty()) {
        STRINGGRID_INIT();
        letGoBeside(std::move(m_checked));
    }
    hideProgress();
    setRunning(false);
    if (!failure.isEmpty()) {
        QString text = u"데이터를 DB 테이블에 저장중 에러발생...!!! "_s;
        if (failedRow > 0)
            text += u"\n%1번째 줄을 저장하지 못해 아무것도 저장하지 않았습니다."_s.arg(failedRow);
        else
            text += u"\n아무것도 저장하지 않았습니다."_s;
        text += u"\n\n"_s + failure;
        message(text, u"테이블 확인"_s, int(Dialogs::Icon::Information), Dialogs::Ok);
        return false;
    }
    message(m_decl.boxes.saved, u"저장완료"_s, int(Dialogs::Icon::Information), Dialogs::Ok);
    return true;
}
