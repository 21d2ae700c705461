#pragma once
// A document-store screen: tab "입력" lists the stored files of one document code, adds files,
// opens and deletes them; tabs "조회" and "인쇄" list, export and print the stored files of all
// codes. A store is a DocStoreProfile handed to this base:
//
//   class TECLFILE_F : public DocStoreScreen { Q_OBJECT
//   public: TECLFILE_F() : DocStoreScreen(eclProfile()) {} };
//   static const Screens::Registrar<TECLFILE_F> registrar(Screens::WindowKind::Modal);
//
// Edits and buttons carry the object names the profile makes from its name patterns
// ("ME_%1ECL_CODE" gives ME_ECL_CODE, ME_QECL_CODE, ME_PECL_CODE), so the lookups that write
// into a store reach them by name.
#include "common/output/ListOutput.h"
#include "common/base/Look.h"
#include "masterdata/DocStore.h"

#include <QDialog>
#include <memory>

class MaskEdit;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSqlQueryModel;
class QTabWidget;
class QTableWidget;
class ShownListView;
class QTimer;

class DocStoreScreen : public QDialog {
    Q_OBJECT
public:
    enum Tab { Input = 0, Query = 1, Print = 2 };

    explicit DocStoreScreen(const DocStoreProfile& profile, QWidget* parent = nullptr);
    ~DocStoreScreen() override;

    const DocStoreProfile& profile() const { return m_p; }

    // Handlers.
    void ListStoredFiles();
    void OpenStoredFile(int row);
    void DeleteStoredFile(int row);
    void Btn_SaveClick();
    void Btn_ExecutionClick();
    void Btn_DeleteClick();
    void Timer1Timer();
    void DateChange(int tab);
    void MasterChange(int tab);
    void DateLookupClick(int tab);
    void MasterLookupClick(int tab);
    // Query and print tabs.
    void btnOkClick();
    void Btn_ExcelClick(QString* written = nullptr);
    // "인쇄" (Print), "미리보기" (Preview) or a PDF of what would be printed.
    bool BtnPRINTClick(ListOutputMode mode = ListOutputMode::Print, const QString& pdfPath = {});
    void BtnSETUPClick();

    // The edits of a tab.
    QLineEdit* codeEdit(int tab) const { return m_code[tab]; }
    MaskEdit* dateEdit(int tab) const { return m_date[tab]; }
    QLineEdit* masterEdit(int tab) const { return m_master[tab]; }
    QLabel* masterName(int tab) const { return m_masterName[tab]; }
    QTableWidget* fileList() const { return m_files; }
    ShownListView* queryGrid() const { return m_queryGrid; }
    QTabWidget* pages() const { return m_pages; }
    QTimer* openTimer() const { return m_timer; }
    // The current document code (the code the file list shows) and the last copy written.
    QString currentCode() const { return m_currentCode; }
    QString openedPath() const { return m_openPath; }

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QWidget* buildInputTab();
    QWidget* buildQueryTab();
    QWidget* buildPrintTab();
    QWidget* buildEditRow(int tab, bool codeReadOnly, bool masterReadOnly);
    QString name(const QString& pattern, int tab) const;
    void updateCode(int tab);
    // The query and print statement with the tab's filters and sort.
    QString listSql(int tab, QVariantList* binds) const;
    ListSpec querySpec(bool excel) const;
    void alignQueryGrid();

    DocStoreProfile m_p;
    QTabWidget* m_pages = nullptr;
    QLineEdit* m_code[3] = {};
    MaskEdit* m_date[3] = {};
    QLineEdit* m_master[3] = {};
    QLabel* m_masterName[3] = {};
    QLabel* m_operator = nullptr;
    QTableWidget* m_files = nullptr;
    ShownListView* m_queryGrid = nullptr;
    QSqlQueryModel* m_queryRows = nullptr;
    QLabel* m_count = nullptr;
    QPushButton* m_excel = nullptr;
    QButtonGroup* m_sortItem[2] = {};
    QButtonGroup* m_sortType[2] = {};
    QButtonGroup* m_align = nullptr;
    QWidget* m_printGroup = nullptr;
    QTimer* m_timer = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    Look::WheelAsArrows m_wheel;
    QString m_currentCode;
    QString m_openPath;
    bool m_listing = false;
    bool m_shown = false;
};
