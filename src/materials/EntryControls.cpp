/*
 * Gives entry screens their shared parts: message boxes, the check that supplier and item are both
 * known, and the body of the query page. The struct holds plain pointers that start as null, so
 * the ones a method reads have to be set beforehand. addQueryList comes before queryListSettled,
 * which needs the list it creates.
 */
#include "materials/EntryControls.h"
#include "common/base/ShownList.h"
#include "materials/MaterialParts.h"
#include "platform/Dialogs.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QSqlQueryModel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Defined here, where QPrinter is a complete type, as the unique_ptr member needs that to delete
// the printer.
MaterialEntryControls::MaterialEntryControls() = default;
MaterialEntryControls::~MaterialEntryControls() = default;

void MaterialEntryControls::infoBox(const QString& text, const QString& caption) {
    Dialogs::message(text, caption, Dialogs::Icon::Information);
}

bool MaterialEntryControls::refuse(const QString& text, QWidget* focus) {
    infoBox(text);
    if (focus)
        focus->setFocus();
    return false;
}

bool MaterialEntryControls::codesGiven(const QString& custRefusal, const QString& itemRefusal) const {
    // A typed code whose name label is empty counts as missing too. The supplier is tested first,
    // so one box shows at a time.
    if (m_cust->text().trimmed().isEmpty() || m_custName->text().isEmpty())
        return refuse(custRefusal, m_cust);
    if (m_item->text().trimmed().isEmpty() || m_itemName->text().isEmpty())
        return refuse(itemRefusal, m_item);
    return true;
}

void MaterialEntryControls::addQueryList(QVBoxLayout* outer, QWidget* panel, QFormLayout* form,
                                         const QStringList& titles, const QList<int>& widths, const char* sumName) {
    using MaterialParts::named;
    m_stringGrid = NewShownList(u"StringGrid1"_s, m_queryRows, titles, widths, QColor(0xB3, 0xFF, 0xFF)); // $FFFFB3
    form->addRow(ShownAlignmentChoice(m_stringGrid, &m_align));
    m_queryCount = named(new QLabel, "Lb_JoKunSu");
    form->addRow(u"조회건수:"_s, m_queryCount);
    m_querySum = named(new QLabel, sumName);
    form->addRow(m_querySum);
    auto* body = new QHBoxLayout;
    body->addWidget(panel, 1);
    body->addWidget(m_stringGrid, 3);
    outer->addLayout(body, 1);
    // A list let go when the connection closed (a backup, a restore) leaves no count, sum or
    // export of the rows it had: "확인" reads it again.
    QObject::connect(m_stringGrid->list(), &ShownListModel::released, m_stringGrid, [this] {
        m_queryCount->setText(Look::CountText(0));
        m_querySum->clear();
        // Tested when the signal arrives, so the button may be created after this call.
        if (m_excel)
            m_excel->setEnabled(false);
    });
}

bool MaterialEntryControls::queryListSettled() const { return m_stringGrid->list()->settle(); }
