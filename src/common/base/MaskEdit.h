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

    // A screen starts its inputs over when the user completes its date edit with another day: they
    // belong to the day before. Not so after the date was refused (a text that is no day, typed or
    // saved) or emptied by the user, whatever the road (a key, the edit's menu, an input method's
    // composition, a drag out of it): what was typed with it is the user's work, and it stays
    // through the day put in its place, whether the user gives that day or the edit is filled with
    // today on entering it. Today filled in and a day the edit held
    // already start nothing over either.
    // For the change handler of a completed date: true for a day that starts the inputs over,
    // false for a text that is no day and for a day that stands in.
    bool startsNewDay() const { return date().isValid() && !m_standsIn; }
    // The save's refusal of a date that is no day: the edit is emptied, and the inputs typed with
    // it stay until the user gives a day.
    void clearRefused();
    // The same refusal with the wrong date left in the edit to be corrected.
    void keepRefused() { m_refused = true; }
    // Entering a blank date in a mode puts today's date (text "yyyy-mm-dd") into it, which the
    // change handler takes as a completed day that starts nothing over. Only the user's own day
    // ends a refusal: the inputs typed with a refused or emptied date stay through today's date and
    // the day the user gives after it.
    void fillBlank(const QString& today);

    // The digit positions of an edit's input mask take 0 to 9 only (a mask alone takes every
    // character Unicode calls a number: full-width or Arabic-Indic digits, "²").
    static void takeAsciiDigits(QLineEdit* edit);

protected:
    // Typing over a whole text passes through texts that are whole but not what the user means
    // ("2026-11-30" becomes "2026-11-39" on the way to "2026-11-09"): a key that changes a whole
    // text into another with the cursor short of the end is told (textChanged) only when the
    // cursor reaches the end, or on Enter or leaving the edit; the key that fills the last blank
    // position is told at once.
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Tells the change held back while typing, if the text is not the one last told.
    void tellHeldChange();

    Kind m_kind;
    QString m_toldText;      // the text the last textChanged told
    QDate m_day;             // the day of the last completed date
    QStringList m_told; // the wrong dates the box was shown for since the last day
    bool m_refused = false;  // a refused or emptied date's inputs wait for the user's day
    bool m_standsIn = false; // the day of the last change stands in for a refused date
    bool m_filling = false;  // fillBlank is putting today in
};
