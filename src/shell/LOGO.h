#pragma once
#include <QStringList>
#include <QVariant>
#include <QWidget>

class QLabel;

// The logo screen behind the main window's child windows: logo picture, titles and versions
// (face and shadow), the resolution note, the company mark and the company line. Its texts,
// fonts, colours and the mark's size come from LogoCH.sav.
class TLOGOForm : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* LogoTextFile = "LogoCH.sav";

    explicit TLOGOForm(QWidget* parent = nullptr);

    // The keys of LogoCH.sav (Edit1 .. Edit23) with their defaults, in order.
    static QList<QPair<QString, QString>> defaults();
    static QString productTitle();
    // Loads the fonts the logo first measures its texts in, with their glyphs, as the file gives
    // them; the logo, shown later in this thread, finds them loaded. Reads the file, writes nothing.
    static void loadFonts();
    // Fits the texts, as the logo will, to the logo maximised in a child windows' area
    // `areaWidth` wide, before the logo exists (a start waiting for the engine): a logo that
    // meets the same width and texts takes the fitted sizes as they are. Reads the file, writes
    // nothing, reports nothing.
    static void prepareFit(int areaWidth);

    QLabel* Image1 = nullptr; // logo picture
    QLabel* Image2 = nullptr; // company mark
    QLabel* Label1 = nullptr; // inner title
    QLabel* Label2 = nullptr; // outer title
    QLabel* Label3 = nullptr; // inner version
    QLabel* Label4 = nullptr; // outer version
    QLabel* Label6 = nullptr; // rights notice
    QLabel* Label7 = nullptr; // resolution note
    QLabel* Panel2 = nullptr; // company line

public slots:
    // Creation steps: the file with its defaults, then the look it gives.
    void FormCreateSteps();
    // Gives every missing or empty key its default and writes the file back whole.
    void Sp_Save();
    // Applies the file's values; a value that is not a number or a colour is reported and skipped.
    void Sp_Load();
    // "호출" of the mark's menu: the picture chosen is shown as the mark (not yet saved).
    void callUpMark();
    // "저장" of the mark's menu: the mark's picture written to the file chosen.
    void saveMark();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Measuring {};
    // The labels alone, with nothing read (prepareFit()).
    explicit TLOGOForm(Measuring);
    void buildLabels();
    // Applies the file's values; returns the keys whose values are not numbers or colours.
    QStringList applyValues();
    QVariantList fitInputs(int right) const;
    bool usePreparedFit(int right);
    void loadPictures();
    void loadCompany();
    void fitTexts();
    void markMenu(const QPoint& pos);
    QPixmap m_logo;
    // The note, titles and versions as the file sets them (point size, place); fitTexts()
    // shrinks them, never below these, when the screen is narrower than they need.
    struct Placed {
        QLabel* label;
        QPoint at;
        qreal pointSize;
    };
    QList<Placed> m_placed;
    bool m_fitPending = false;
    int m_fittedRight = -1; // the right edge the texts were last fitted to (-1: none since they changed)
    qreal m_noteScale = 1.0, m_titleScale = 1.0; // the scales of that fit
    bool m_readThisStep = false; // the pictures and the company read for a show in this step
};

// A colour of LogoCH.sav: a standard name ("clAqua") or a number ("$00BBGGRR" or decimal).
bool parseLogoColor(const QString& text, QColor* color);
QString logoColorName(const QColor& color);
