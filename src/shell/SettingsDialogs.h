#pragma once
#include "shell/TimeMaskEdit.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// The small settings windows that each keep one value in a one-line file beside the program:
// seven schedule times, five program paths and the client mode. Each is a window of its own,
// always on top, opened at most once; closing it only hides it, so a later opening shows the
// value it held.
class SettingsLineDialog : public QDialog {
    Q_OBJECT
public:
    QString fileName() const { return m_fileName; }
    // Reads the file into the field (the creation step; unsaved typing is replaced).
    virtual void FormCreate() = 0;
    void BtnCLOSEClick() { hide(); }

protected:
    SettingsLineDialog(const QString& className, const QString& caption, const QString& fileName);
    // Writes the value as the file's only line; false after a box when it cannot.
    bool writeValue(const QString& value);
    QString readValue() const;
    struct ButtonDef {
        QString text;
        QString objectName;
        std::function<void()> handler;
    };
    QHBoxLayout* buttonRow(const QList<ButtonDef>& buttons);
    void styleField(QLineEdit* field);

    QString m_fileName;
};

// One schedule time: the daily backup, the uploads and the hourly graph output.
struct TimeSettingSpec {
    QString className;
    QString caption;
    QString label;
    QString field;        // object name of the time field (the owner's field of the same name)
    TimeMaskEdit::Format format;
    QString fileName;
    QString reloadButton; // object name of "불러오기" (the owner's hidden reload button)
};

class TimeSettingDialog : public SettingsLineDialog {
    Q_OBJECT
public:
    explicit TimeSettingDialog(const TimeSettingSpec& spec, QWidget* parent = nullptr);
    static const QList<TimeSettingSpec>& specs();
    static const TimeSettingSpec* specFor(const QString& className);

    TimeMaskEdit* field() const { return m_field; }
    void FormCreate() override;
    // "저장": refuses a blank or impossible time, so a slip never turns a schedule off.
    void BakSaveClick();
    // "불러오기": re-read the file, then make the open owner re-read it too.
    void ReloadClick();

private:
    TimeSettingSpec m_spec;
    TimeMaskEdit* m_field = nullptr;
};

// One program path: the drawing programs and the SMS program.
struct PathSettingSpec {
    QString className;
    QString caption;
    QString title;
    QString field;
    QString label;
    QString fileName;
    QString question;
    QString questionCaption;
    bool upperCase = false;
};

class PathSettingDialog : public SettingsLineDialog {
    Q_OBJECT
public:
    explicit PathSettingDialog(const PathSettingSpec& spec, QWidget* parent = nullptr);
    static const QList<PathSettingSpec>& specs();

    QLineEdit* field() const { return m_field; }
    void FormCreate() override;
    void BTNSAVEClick();
    // "불러오기": pick the program file (not saved yet).
    void BtnOpenClick();

private:
    PathSettingSpec m_spec;
    QLineEdit* m_field = nullptr;
};

// Single PC ("FALSE") or client/server through the public address ("TRUE").
class TCLIENT_SRV_F : public SettingsLineDialog {
    Q_OBJECT
public:
    static constexpr const char* FileName = "False_Oh.TXT";
    explicit TCLIENT_SRV_F(QWidget* parent = nullptr);

    QLineEdit* field() const { return m_field; }
    void FormCreate() override;
    void False_OhSaveClick();
    // "불러오기": re-read the file and make the main window re-read it.
    void BakOpenClick();

private:
    QLineEdit* m_field = nullptr;
};
