#pragma once
#include "common/output/ListOutput.h"

#include <QObject>

class MaskEdit;
class ShownListView;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class StampImage;

// The history card of one equipment on the A/S results screen: tab "조회" shows its register
// data and photo and its completed A/S jobs with their count and total, fills them into a stored
// Excel form and saves a picture of the screen; tab "인쇄" prints the card.
class HistoryCard : public QObject {
    Q_OBJECT
public:
    explicit HistoryCard(QWidget* screen);

    QWidget* queryPage() const { return m_queryPage; }
    QWidget* printPage() const { return m_printPage; }

    // Handlers.
    void ED_QFEQ_CODEChange();
    void Sp_QFEQ_CODEClick();
    void btnOk1Click();
    bool Btn_ExcelClick(QString* written = nullptr);
    void Btn_FilePrtClick();
    void ED_PFEQ_CODEChange();
    void Sp_PFEQ_CODEClick();
    bool BtnPRINT1Click(ListOutputMode mode = ListOutputMode::Print, const QString& pdfPath = {});
    void BtnSETUP1Click();

    // The single-line edits of both tabs emptied (the results screen's ClearInputs).
    void clear();
    ShownListView* list() const { return m_grid; }

private:
    QWidget* buildQuery();
    QWidget* buildPrint();
    // The completed jobs' statement with its filter and sort; `print` selects the card too.
    QString historySql(const QString& code, int sortItem, int sortType, bool print, QVariantList* binds) const;
    void showPhoto(const QString& code);

    QWidget* m_screen;
    QWidget* m_queryPage = nullptr;
    QWidget* m_printPage = nullptr;
    QLineEdit* m_qCode = nullptr;
    QList<QLineEdit*> m_card; // the register's values in card order
    QLineEdit* m_qPart = nullptr;
    QLabel* m_qPartName = nullptr;
    QPlainTextEdit* m_spec = nullptr;
    StampImage* m_image[2] = {};
    ShownListView* m_grid = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_total = nullptr;
    QPushButton* m_excel = nullptr;
    QButtonGroup* m_sortItem[2] = {};
    QButtonGroup* m_sortType[2] = {};
    QButtonGroup* m_align = nullptr;
    QLineEdit* m_pCode = nullptr;
    QLineEdit* m_pName = nullptr;
    QLineEdit* m_pPlace = nullptr;
};
