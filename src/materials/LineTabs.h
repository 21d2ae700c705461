#pragma once
// What the material-usage and barcode receiving screens build alike: their window look, the
// period lists of the query and print tabs, and the item finder of their line grids.
#include "common/LineScreen.h"

#include <QList>
#include <functional>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

class MaskEdit;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QTabWidget;
class QVBoxLayout;

// One code filter of a period tab: its edit, its lookup button and the name label.
struct PeriodCode {
    const char* edit;
    const char* lookup;
    const char* name;
    QString caption;
};

// The controls of a query or print tab.
struct PeriodTab {
    QWidget* page = nullptr;
    QVBoxLayout* outer = nullptr; // below the condition panel: the grid of a query tab
    MaskEdit* from = nullptr;
    MaskEdit* to = nullptr;
    QList<QLineEdit*> codes;
    QList<QLabel*> names;
    QButtonGroup* sortItem = nullptr;
    QButtonGroup* sortType = nullptr;
};

struct PeriodTabDecl {
    const char* page;           // "TabSheet2"
    QString title;              // the title panel
    const char* dates[2];
    QString dateCaption;        // "접수일자"
    QList<PeriodCode> codes;
    const char* sortItem;       // "RG_SORTITEM"
    QStringList sortItems;
    const char* sortType;       // "RG_SORTTYPE"
    // The buttons of the tab: (object name, caption).
    QList<QPair<const char*, QString>> buttons;
};

// Builds the tab; the lookups of the codes and then the buttons run the actions, in order.
PeriodTab BuildPeriodTab(QWidget* owner, const PeriodTabDecl& decl, const QList<std::function<void()>>& actions);

// The period of a tab checked: false after a beep, the message and the focus on the first date.
bool CheckPeriod(const PeriodTab& tab, const QString& message);

// " AND <column> LIKE ?" with "%" around the trimmed text, for each filled code edit.
void AddCodeFilters(const PeriodTab& tab, const QStringList& columns, QString* sql, QVariantList* binds);

// The item finder of the line grids, several rows at a time; the rows selected when it closed
// with OK.
QList<QSqlRecord> PickItems(const QString& codeLabel, const QString& nameLabel, int topHeight);

// The look of both screens' windows: caption, least size, screen colour, the page control with
// its tabs on the bottom edge.
QTabWidget* LineScreenPages(QWidget* screen, const QString& caption, const QList<QPair<QWidget*, QString>>& pages);
