#pragma once
#include <QDate>
#include <QLineEdit>
#include <QStringList>

// The date and time edit of every screen: a masked edit whose text keeps its literals and shows
// a blank position as a space, so an empty date reads "    -  -  " and an empty time "  :  ".
// Set the text with setMaskText (or setText); read it with maskText().
class MaskEdit : public QLineEdit {
    Q_OBJECT
public:
    enum Kind { Date, Time, TimeSec, DateTime, Year, YearMonth };

    explicit MaskEdit(Kind kind = Date, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    // The text with its literals, blanks as spaces ("2024-03-01", "    -  -  ").
    QString maskText() const;
    void setMaskText(const QString& text);
    // The text shown when nothing is typed.
    QString blankText() const;
    bool isBlank() const { return maskText() == blankText(); }
    // The typed date (invalid unless complete and a real day).
    QDate date() const;
    void setDate(const QDate& date);
    // Every position typed ("2024-02-30" is, "2024-0 -30" being corrected is not).
    bool isComplete() const { return !maskText().contains(QLatin1Char(' ')); }
    // For a date typed in full that is no day: the box, once per wrong value (the keystrokes
    // that correct it bring no further box), then the text selected so that typing replaces it.
    // True while the edit holds such a date; false for a day or a text still being typed.
    // An empty caption shows a plain box under the program's title.
    bool refuseWrongDate(const QString& message, const QString& caption = QStringLiteral("알림"));

    // The digit positions of an edit's input mask take 0 to 9 only (a mask alone takes every
    // character Unicode calls a number: full-width or Arabic-Indic digits, "²").
    static void takeAsciiDigits(QLineEdit* edit);

private:
    Kind m_kind;
    QStringList m_told; // the wrong dates the box was shown for since the last day
};
