#pragma once
// The diary's panel of the day's energy use: six kinds in three columns (the previous day, the
// day, the month). The day column is typed or filled and saved with the diary; the other two
// are sums. The sums come from the meter readings when the diary's database holds them, else
// from the stored diaries.
#include <QDate>
#include <QGroupBox>
#include <QList>
#include <QString>
#include <QVariant>
#include <array>

class QLineEdit;

namespace Energy {

constexpr int KindCount = 6;

struct Kind {
    const char* diaryColumn; // TF_BSE_DY
    QStringList codes;       // the reading kinds (BRAN_CD) summed into it
    QString label;
    const char* stem;        // of the edits' names: ED_<stem>1, ED_<stem>, ED_<stem>2
};
const std::array<Kind, KindCount>& kinds();

// Exact decimal texts of one column, one per kind ("0" for a kind without data).
using Column = std::array<QString, KindCount>;

struct Figures {
    Column previous, day, month;
};

// The readings of the day, the day before and the day's calendar month, grouped by kind: three
// statements. Throws DbError when the database refuses.
Figures readingSums(const QDate& day);
// The stored diaries' sums of the day before and of the month (the day column is the diary's
// own): two statements. Throws DbError when the database refuses.
Figures diarySums(const QDate& day);

// "#,###0": whole numbers with separators, halves away from zero.
QString shown(const QString& decimalText);

} // namespace Energy

class EnergyPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit EnergyPanel(QWidget* parent = nullptr);

    enum Which { Previous = 0, Day = 1, Month = 2 };
    QLineEdit* edit(Which which, int kind) const { return m_edits[which][kind]; }
    QList<QLineEdit*> edits() const;

    // Shows a column's sums ("#,###0").
    void show(Which which, const Energy::Column& values);
    // The exact sum a column of sums shows rounded (the previous day's, the month's), while its
    // edit still shows it; none otherwise, and for the day column, which is saved as it shows.
    QVariant sum(Which which, int kind) const;
    // The day column as loaded with a diary ("#,##0.00").
    void showStored(const Energy::Column& values);

private:
    std::array<std::array<QLineEdit*, Energy::KindCount>, 3> m_edits{};
    std::array<Energy::Column, 3> m_sums{}; // as show() was given them
};
