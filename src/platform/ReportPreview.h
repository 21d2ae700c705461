#pragma once
#include "platform/Report.h"

#include <QDialog>
#include <QImage>
#include <QList>
#include <memory>

class QAction;
class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;

namespace Report {

// The print preview: one page at a time, laid out and painted as it is shown, so a list of any
// length opens at once and holds a few pages; pages turned by the tool bar, the page box and
// PgUp/PgDn/Ctrl+Home/Ctrl+End wherever the focus is in it; zoom, fit to page or width; page
// set-up (the pages laid out again on the sheet chosen) and print from here.
class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    explicit PreviewDialog(std::unique_ptr<Pages> pages, QWidget* parent = nullptr);
    ~PreviewDialog() override;

    int pageCount() const;
    int currentPage() const { return m_current; } // from 0
    void showPage(int index);
    // The pages laid out and kept now (a few around the one shown, however long the list).
    int heldPages() const { return int(m_held.size()); }
    // The page shown, laid out.
    const Page& shownPage();
    qreal zoom() const { return m_zoom; }
    void setZoom(qreal zoom);
    void fitPage();
    void fitWidth();
    // Prints what the print dialog (Dialogs facade) asks for: its range, copies and order, on
    // the sheet of the last page set-up.
    bool printPages();
    // The page set-up of the printer the preview prints on (Dialogs facade), opened with the
    // report's sheet; a sheet chosen there lays the pages out again and is kept for the print.
    void pageSetup();
    // The sheet the pages are laid out for.
    QPageLayout sheet() const { return m_pages->pageLayout(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Fit { None, Page, Width };
    // The page keys; true when `event` turned a page.
    bool turnPage(const QKeyEvent* event);
    // After the pages were laid out again: the page shown, the page count, the fit.
    void laidOutAgain();
    void render();
    void renderNow();
    void updateControls();
    void fitNow();
    // The printer the preview prints and sets pages up on, made when first asked for.
    QPrinter& printer();

    std::unique_ptr<Pages> m_pages;
    std::unique_ptr<QPrinter> m_printer;
    struct Held {
        int index;
        Page page;
    };
    QList<Held> m_held; // most recently shown last
    int m_current = 0;
    bool m_rendering = false, m_renderAgain = false;
    qreal m_zoom = 1.0;
    Fit m_fit = Fit::Page;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_sheet = nullptr;
    QSpinBox* m_pageBox = nullptr;
    QLabel* m_ofPages = nullptr;
    QLabel* m_zoomShown = nullptr;
    QAction* m_first = nullptr;
    QAction* m_previous = nullptr;
    QAction* m_next = nullptr;
    QAction* m_last = nullptr;
};

} // namespace Report
