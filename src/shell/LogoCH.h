#pragma once
#include <QDialog>
#include <QFont>

class QLineEdit;
class QPushButton;

// The logo-text dialog: one field per key of LogoCH.sav; saving writes the filled fields and
// makes the open logo screen take them (and the defaults of the fields left empty) at once.
class TLogoCH_F : public QDialog {
    Q_OBJECT
public:
    explicit TLogoCH_F(QWidget* parent = nullptr);
    QLineEdit* field(int n) const { return m_fields.value(n - 1); }

public slots:
    void ED_LogoCH_OpenClick();
    void Btn_SaveClick();
    // The "폰트" button of group 0..4 (note, inner title, inner version, outer title, outer version).
    void FontClick(int group);

private:
    QList<QLineEdit*> m_fields;
    QFont m_font;
    bool m_fontChosen = false;
};
