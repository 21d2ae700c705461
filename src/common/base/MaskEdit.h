#pragma once
#include <QDate>
#include <QLineEdit>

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

private:
    Kind m_kind;
};
