#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// "삭제" of an uploader: empties the uploader's table so that a new workbook can be loaded, or
// creates it when it is missing. Every row the table holds goes, also the rows other screens
// wrote, so the question says how many, and the rows are first copied into a workbook in
// ZkExcel/ laid out as the uploader reads its sheets: loading that workbook again puts them back.
// The table keeps its definition and indexes (it is emptied, not dropped). The boxes go through
// Dialogs.

struct RecreateDecl {
    QString table; // one of the schema's tables
    QString label; // how the boxes name it: "장비 제원정보"

    // The copy's columns in the uploader's sheet order: the title written into row 1 and the
    // table column under it (empty: the column stays blank).
    struct CopyColumn {
        QString title;
        QString column;
    };
    QList<CopyColumn> copyLayout;

    QString missingQuestion; // asked under " 테이블생성 유무" when the table is missing
    QString createdText;     // shown under "테이블 생성완료" once the table is there, empty
    QString failedText;      // shown under "알림" when creating it failed
};

enum class RecreateOutcome {
    Declined,   // No to a question: nothing changed
    Emptied,    // the rows were copied out and deleted
    Created,    // the missing table was created with its indexes
    InUse,      // another screen or station holds rows of the table: nothing deleted
    CopyFailed, // the copy could not be written: nothing deleted
    Failed,     // the table could not be created (or counted)
};

struct RecreateResult {
    RecreateOutcome outcome = RecreateOutcome::Declined;
    qint64 rowsRemoved = 0;
    QStringList copies; // the workbooks holding the removed rows
};

// `progress` (rows copied, rows in the table) runs as the copy starts and now and then while a
// large table is copied and emptied, and with (-1, -1) once that work has ended, before the last
// box. The count, the DELETE and the commit run beside the GUI thread (the window paints).
RecreateResult RecreateTable(const RecreateDecl& decl, const std::function<void(qint64, qint64)>& progress = {});

// The box of a table that could not be emptied because it is in use (the table creators' too).
QString TableInUseText(const QString& stem);

// The name a copy of the rows of `table` begins with ("TF_ENG_USE_삭제전자료"), and whether a
// workbook is such a copy of that table's rows by its file name.
QString DeleteCopyStem(const QString& table);
bool IsDeleteCopy(const QString& path, const QString& table);
