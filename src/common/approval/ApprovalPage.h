#pragma once
#include "common/approval/Approval.h"
#include "common/approval/PictureStore.h"
#include "platform/Report.h"

#include <QImage>
#include <QModelIndex>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

namespace Report {
class Document;
}
class QButtonGroup;
class QLabel;
class Memo;
class QPushButton;
class QSqlQueryModel;
class QTabWidget;
class QTableView;

// A stamp slot's picture, stretched over its frame.
class StampImage : public QWidget {
    Q_OBJECT
public:
    explicit StampImage(QWidget* parent = nullptr);
    void setImage(const QImage& image);
    const QImage& image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QImage m_image;
};

// The approval page "전자결재/인쇄" of a document's screen: the five stamp slots with their
// buttons and pictures, "수정", "취소" and "삭제", the pending list with the hold/return reason, the
// help tabs and "결재완료 On/Off". The screen puts its print conditions and print buttons into
// conditions(); the page reads and writes the document's fields in the screen's controls by
// their object names (edits, mask edits, combo boxes). One implementation for all six documents.
//
// Operators whose rights do not reach the document's approval item see the page read-only.
class ApprovalPage : public QWidget {
    Q_OBJECT
public:
    // `screen` holds the controls the document's fields name.
    ApprovalPage(const Approval::Document& document, QWidget* screen, QWidget* parent = nullptr);
    ~ApprovalPage() override;

    const Approval::Document& document() const { return m_doc; }
    // Where the screen lays out its print conditions.
    QWidget* conditions() const { return m_conditions; }

    // 2 while a list row is being copied into the page (the code is then not rebuilt), 1 after;
    // 0 before either. The screen sets 1 when a field is entered or typed in.
    quint8 ApprovalLoadFlag = 0;
    // Set by a screen whose picked record stays put: while set, stamps, "취소" and "삭제" neither
    // rebuild the code nor reload the list (the screen clears it when its fields are typed in).
    bool ApprovalPicked = false;

    // Each time the screen is shown: the slot titles on the buttons and the list, the stamps
    // cleared, the pending list, and the operator's rights.
    void PreparePage();
    // Rebuilds the code into the code field and reloads the list, unless a list row is being copied.
    void MakeApprovalCode();
    // The code alone (the change handlers of the date and tail fields run this).
    void UpdateApprovalCode();
    QString ApprovalListSql() const;
    // Stamps one slot (0..4) of the record of the page's fields with a picture file.
    PictureStore::Result StoreApprovalStamp(const QString& file, int slot);
    // Moves to the record of the page's fields and shows its stamps; with none, clears them.
    bool LocateApprovalRow();
    void ClearApprovalImages();
    // Loads the first list row whose code equals `code` exactly, as a double-click does.
    bool SelectApprovalListRow(const QString& code);
    // Moves the list's cursor to the first row whose column equals `value` exactly, loading
    // nothing; false (the cursor where it was) when none.
    bool MoveListCursor(const QString& column, const QString& value);
    QModelIndex listCursor() const;

    void DBGrid4DblClick();
    void LoadJPEG_bClick(int slot); // LoadJPEG_b1 .. LoadJPEG_b5: slot 0 .. 4
    void Sp_EditClick();
    void Sp_CancelClick();
    void Sp_DeleteClick();
    void Arv_On_OffClick();
    // Writes the shown stamps as the stamp files (Injang/DI_IMG.JPG ...); false after a box.
    bool Sp_ImgSaveClick();

    // 0 "보이기", 1 "감추기"; setting it reloads the list as a click does.
    int arvChoice() const;
    void setArvChoice(int choice);

    // What the page shows: the slot titles, the stamps, the record it stands on.
    const QStringList& titles() const { return m_titles; }
    QImage stampImage(int slot) const;
    QList<QByteArray> shownStamps() const { return m_shown; }
    bool hasRecord() const { return m_record.has_value(); }
    QSqlQueryModel* list() const { return m_list; }
    // The text of a control of the screen (a mask edit's with its literals), and setting it.
    QString fieldText(const QString& control) const;
    void setFieldText(const QString& control, const QString& text);

signals:
    // A list row was opened (double-click): the page's fields hold the record's; a screen that
    // loads its document for the record does it here.
    void recordOpened();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void build();
    QWidget* buildStampBox();
    QWidget* buildSidePanel();
    void connectFields();
    void applyRights();
    PictureStore::Values pageValues() const;
    PictureStore::Values lookupOf(const PictureStore::Values& values) const;
    // False, after the document's box, while a field the stamps find their record by is blank.
    bool recordChosen() const;
    void showRecord();
    void postReason();
    QString storedReason() const;
    bool reasonTyped() const;
    void reloadList();
    QString shownTitle(int slot) const;

    const Approval::Document& m_doc;
    const PictureStore::Definition m_store;
    QPointer<QWidget> m_screen;
    bool m_fieldsConnected = false;
    bool m_deleteAllowed = false; // after the first "취소"

    QWidget* m_conditions = nullptr;
    QPushButton* m_stampButtons[Approval::SlotCount] = {};
    StampImage* m_images[Approval::SlotCount] = {};
    QPushButton* m_edit = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_delete = nullptr;
    QTabWidget* m_tabs = nullptr;
    QTableView* m_grid = nullptr;
    QSqlQueryModel* m_list = nullptr;
    Memo* m_reason = nullptr;
    QButtonGroup* m_arv = nullptr;

    QStringList m_titles;
    QList<QByteArray> m_shown; // the stamps the images show, as stored
    std::optional<PictureStore::Row> m_record;
    PictureStore::Values m_recordLookup;
};

// Where an approval box lies in its band (millimetres): the 결재 cell, then per slot a title
// cell over a square holding the stamp, stretched to `picture` and centred.
struct ApprovalBoxPlace {
    qreal left = 0, top = 0;
    qreal labelWidth = 7, labelHeight = 23;
    QList<qreal> columns; // each slot's left edge
    qreal cellWidth = 18, titleHeight = 5, square = 18, picture = 17;
};
// The approval box at its place; a slot without a stamp stays an empty frame.
void AddApprovalBox(Report::Band& band, const ApprovalBoxPlace& at, const QStringList& titles,
                    const QList<QImage>& stamps);
// The approval box at the right of a report's title band: the vertical 결재, the slot titles
// over the stamps (a slot without a stamp stays an empty frame). The date of printing moves
// below the box and the title's texts and rules stop short of it.
void AddApprovalBox(Report::Document& doc, const QStringList& titles, const QList<QImage>& stamps);
// The same with the stamps the page shows.
void AddApprovalBox(Report::Document& doc, const QStringList& titles, const ApprovalPage* page);
