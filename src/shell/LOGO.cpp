#include "shell/LOGO.h"
#include "common/approval/PictureStore.h"
#include "common/base/Company.h"
#include "common/base/Screens.h"
#include "core/SupportLog.h"
#include "platform/Dialogs.h"
#include "platform/PartFiles.h"
#include "platform/Paths.h"
#include "platform/SettingsFile.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLabel>
#include <QMenu>
#include <QSaveFile>
#include <QSet>
#include <QSqlRecord>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

static const Screens::Registrar<TLOGOForm> registrar(Screens::WindowKind::MdiChild);

namespace {
struct NamedColor {
    const char* name;
    QRgb rgb;
};
constexpr NamedColor kColors[] = {
    {"clBlack", 0x000000}, {"clMaroon", 0x800000}, {"clGreen", 0x008000}, {"clOlive", 0x808000},
    {"clNavy", 0x000080},  {"clPurple", 0x800080}, {"clTeal", 0x008080},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0xFF0000},   {"clLime", 0x00FF00},  {"clYellow", 0xFFFF00},
    {"clBlue", 0x0000FF},  {"clFuchsia", 0xFF00FF}, {"clAqua", 0x00FFFF}, {"clWhite", 0xFFFFFF},
    {"clSkyBlue", 0xA6CAF0}, {"clCream", 0xFFFBF0}, {"clMoneyGreen", 0xC0DCC0}, {"clMedGray", 0xA0A0A4},
};
// The values of LogoCH.sav, read once: a key the file does not hold has the default Sp_Save gives
// it, also where the file could not be written (a program folder the user may not write).
class LogoValues {
public:
    QString operator()(int n) const {
        const QString v = SettingsFile::valueIn(m_lines, QStringLiteral("Edit%1").arg(n));
        return v.isEmpty() ? m_given.value(n - 1).second : v;
    }

private:
    QStringList m_lines = SettingsFile::readLines(QString::fromLatin1(TLOGOForm::LogoTextFile));
    QList<QPair<QString, QString>> m_given = TLOGOForm::defaults();
};

// The families a text of the logo is drawn in. A font the system does not have is left out: every
// glyph comes from the next one all the same, and the system is not asked for the fonts that would
// stand in for the missing one. Each name is asked of the system once.
QStringList logoFamilies(const QString& family, QHash<QString, bool>& installed) {
    const auto known = installed.constFind(family);
    const bool has = known != installed.cend() ? *known : *installed.insert(family, QFontDatabase::hasFamily(family));
    return has ? QStringList{family, QStringLiteral("NanumGothic")} : QStringList{QStringLiteral("NanumGothic")};
}

// The value (Edit1 .. Edit5) of the text each font of the file (Edit6 .. Edit15, in pairs) is for:
// the note, inner title, inner version, outer title, outer version.
constexpr int kFontText[] = {1, 2, 4, 3, 5};

// The scales the logo's texts were fitted at, ahead of the logo, for the width its picture was
// expected to have, with what they were fitted from and the sizes the labels took.
struct PreparedFit {
    int right = -1;
    QVariantList from;
    qreal note = 1.0, titles = 1.0;
    QList<QSize> sizes;
};
PreparedFit& preparedFit() {
    static PreparedFit fit;
    return fit;
}

} // namespace

bool parseLogoColor(const QString& text, QColor* color) {
    const QString t = text.trimmed();
    for (const NamedColor& c : kColors)
        if (t.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) {
            *color = QColor::fromRgb(c.rgb);
            return true;
        }
    bool ok = false;
    const uint bgr = t.startsWith(u'$') ? t.mid(1).toUInt(&ok, 16) : t.toUInt(&ok, 10);
    if (!ok)
        return false;
    *color = QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    return true;
}

QString logoColorName(const QColor& color) {
    for (const NamedColor& c : kColors)
        if (QColor::fromRgb(c.rgb) == color)
            return QString::fromLatin1(c.name);
    const uint bgr = uint(color.red()) | (uint(color.green()) << 8) | (uint(color.blue()) << 16);
    return QStringLiteral("$%1").arg(bgr, 8, 16, QLatin1Char('0')).toUpper();
}

QString TLOGOForm::productTitle() { return QStringLiteral("ZOVEK 시설물 통합관리 시스템"); }

QList<QPair<QString, QString>> TLOGOForm::defaults() {
    const QString font = QStringLiteral("HY동녘B");
    return {
        {"Edit1", QStringLiteral("※. 본 프로그램의 해상도는 1280 X 1024 로 최적화 되어 있으므로 변경하여 사용 하시면 전체 화면에서 "
                                 "작업하실 수 있습니다.")},
        {"Edit2", productTitle()}, {"Edit3", productTitle()}, {"Edit4", "Ver 2.0"}, {"Edit5", "Ver 2.0"},
        {"Edit6", font}, {"Edit7", "12"}, {"Edit8", font}, {"Edit9", "60"}, {"Edit10", font}, {"Edit11", "60"},
        {"Edit12", font}, {"Edit13", "60"}, {"Edit14", font}, {"Edit15", "60"},
        {"Edit16", "clAqua"}, {"Edit17", "clSilver"}, {"Edit18", "clAqua"}, {"Edit19", "clSilver"}, {"Edit20", "clAqua"},
        {"Edit21", "60"}, {"Edit22", "38"}, {"Edit23", "200"},
    };
}

TLOGOForm::TLOGOForm(QWidget* parent) : QWidget(parent) {
    buildLabels();
    FormCreateSteps();
}

TLOGOForm::TLOGOForm(Measuring) {
    buildLabels();
}

void TLOGOForm::buildLabels() {
    setWindowTitle(QStringLiteral("로고 프로그램"));
    setMinimumSize(800, 500);
    QFont base(QStringLiteral("NanumGothic"));
    base.setBold(true);
    setFont(base);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setStyleSheet(QStringLiteral("background: #a6caf0;"));
    Image1->setAlignment(Qt::AlignCenter);
    v->addWidget(Image1, 1);
    auto label = [this](const char* name, int x, int y) {
        auto* l = new QLabel(Image1);
        l->setObjectName(QString::fromLatin1(name));
        l->move(x, y);
        l->setAttribute(Qt::WA_TranslucentBackground);
        return l;
    };
    Label7 = label("Label7", 12, 20);
    Label2 = label("Label2", 36, 132); // shadow first, face above it
    Label1 = label("Label1", 40, 128);
    Label4 = label("Label4", 449, 216);
    Label3 = label("Label3", 452, 212);
    for (QLabel* l : {Label7, Label2, Label1, Label4, Label3})
        m_placed.append({l, l->pos(), 0});
    Image2 = label("Image2", 38, 56);
    Image2->setScaledContents(true);
    Image2->setCursor(Qt::PointingHandCursor);
    Image2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Image2, &QLabel::customContextMenuRequested, this, &TLOGOForm::markMenu);
    Label6 = label("Label6", 0, 0);
    Label6->setStyleSheet(QStringLiteral("color: blue;"));
    Label6->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Panel2 = new QLabel(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedHeight(24);
    Panel2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Panel2->setStyleSheet(QStringLiteral("background: #a6caf0; color: black;"));
    auto* companyLabel = new QLabel(QStringLiteral("회사명칭 ☞"), Panel2);
    companyLabel->setFixedWidth(103);
    v->addWidget(Panel2);
}

void TLOGOForm::FormCreateSteps() {
    if (!QFile::exists(SettingsFile::path(QString::fromLatin1(LogoTextFile))))
        SettingsFile::writeLine(QString::fromLatin1(LogoTextFile), QStringLiteral("0000"));
    Sp_Save();
    Sp_Load();
}

void TLOGOForm::Sp_Save() {
    const QString file = QString::fromLatin1(LogoTextFile);
    QStringList lines = SettingsFile::readLines(file);
    bool changed = false;
    for (const auto& [key, value] : defaults()) {
        bool found = false;
        for (QString& line : lines) {
            const int eq = line.indexOf(u'=');
            if (eq < 0 || line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0)
                continue;
            if (line.mid(eq + 1).isEmpty()) {
                line = key + u'=' + value;
                changed = true;
            }
            found = true;
            break;
        }
        if (!found) {
            lines << key + u'=' + value;
            changed = true;
        }
    }
    // A file that holds every value already stays as it is: no write (and wait for the disk) at
    // every start.
    if (changed)
        SettingsFile::writeLines(file, lines);
}

void TLOGOForm::Sp_Load() {
    if (const QStringList bad = applyValues(); !bad.isEmpty())
        Dialogs::info(QStringLiteral("%1의 값이 잘못되었습니다: %2")
                          .arg(QString::fromLatin1(LogoTextFile), bad.join(QStringLiteral(", "))));
}

QStringList TLOGOForm::applyValues() {
    const LogoValues value;
    QStringList bad;
    auto number = [&](int n, int* out) {
        bool ok = false;
        const int v = value(n).trimmed().toInt(&ok);
        if (ok)
            *out = v;
        else
            bad << QStringLiteral("Edit%1").arg(n);
        return ok;
    };
    QLabel* texts[] = {Label7, Label1, Label2, Label3, Label4};
    for (int i = 0; i < 5; ++i)
        texts[i]->setText(value(i + 1));
    // Edit6..Edit15: font name and size of the note, inner title, inner version, outer title, outer version.
    QLabel* fonts[] = {Label7, Label1, Label3, Label2, Label4};
    QHash<QString, bool> installed;
    for (int i = 0; i < 5; ++i) {
        QFont f = fonts[i]->font();
        f.setFamilies(logoFamilies(value(6 + 2 * i), installed));
        f.setBold(true);
        int size = 0;
        if (number(7 + 2 * i, &size) && size > 0)
            f.setPointSize(size);
        for (Placed& p : m_placed)
            if (p.label == fonts[i])
                p.pointSize = f.pointSizeF();
        fonts[i]->setFont(f);
    }
    // Edit16..Edit20: colours of the note, inner title, outer title, inner version, outer version.
    QLabel* colored[] = {Label7, Label1, Label2, Label3, Label4};
    for (int i = 0; i < 5; ++i) {
        QColor c;
        if (parseLogoColor(value(16 + i), &c))
            colored[i]->setStyleSheet(QStringLiteral("color: %1;").arg(c.name()));
        else
            bad << QStringLiteral("Edit%1").arg(16 + i);
    }
    int h = Image2->height(), left = Image2->x(), w = Image2->width();
    number(21, &h);
    number(22, &left);
    number(23, &w);
    Image2->setGeometry(left, 56, w, h);
    // A hidden screen has no size of its own yet: its texts are fitted when it is shown.
    m_fittedRight = -1;
    m_fitPending = !isVisible();
    if (!m_fitPending)
        fitTexts();
    return bad;
}

void TLOGOForm::loadFonts() {
    const LogoValues value;
    QHash<QString, bool> installed;
    for (int i = 0; i < 5; ++i) {
        // The logo's own font (bold, at the application's size), as fitTexts() measures a text at
        // the screen's own size.
        QFont f = QApplication::font();
        f.setFamilies(logoFamilies(value(6 + 2 * i), installed));
        f.setBold(true);
        QFontMetricsF(f).size(0, value(kFontText[i]));
    }
}

void TLOGOForm::prepareFit(int areaWidth) {
    // The logo as the file makes it, read and never written; a file with a value the logo would
    // report is left to the logo itself.
    TLOGOForm logo{Measuring{}};
    if (!logo.applyValues().isEmpty())
        return;
    // Maximised in the area, the logo is as wide as the area, and never narrower than its least.
    logo.Image1->resize(std::max(areaWidth, logo.minimumWidth()), logo.Image1->height());
    logo.fitTexts();
    PreparedFit& fit = preparedFit();
    fit.right = logo.m_fittedRight;
    fit.from = logo.fitInputs(fit.right);
    fit.note = logo.m_noteScale;
    fit.titles = logo.m_titleScale;
    fit.sizes.clear();
    for (const Placed& p : std::as_const(logo.m_placed))
        fit.sizes << p.label->size();
    // Each text is drawn once in its fitted size, as its label draws itself: the window's first
    // paint finds its glyphs drawn (a shadow, the same text in the same font as its face, adds
    // nothing).
    QList<QPair<QFont, QString>> drawn;
    for (const Placed& p : std::as_const(logo.m_placed)) {
        const QPair<QFont, QString> text{p.label->font(), p.label->text()};
        if (text.second.isEmpty() || drawn.contains(text))
            continue;
        drawn << text;
        QImage image(p.label->size(), QImage::Format_ARGB32_Premultiplied);
        p.label->render(&image);
    }
}

void TLOGOForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_fitPending)
        fitTexts();
    // A sub-window maximised as it opens hides its screen and shows it again within the same
    // step: the pictures and the company read for the first show serve the second.
    if (m_readThisStep)
        return;
    m_readThisStep = true;
    QMetaObject::invokeMethod(this, [this] { m_readThisStep = false; }, Qt::QueuedConnection);
    loadPictures();
    loadCompany();
}

void TLOGOForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!m_logo.isNull())
        Image1->setPixmap(m_logo.scaled(Image1->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    Label6->setGeometry(0, Image1->height() - 24, Image1->width() - 8, 24);
    fitTexts();
}

// The texts keep their sizes while they fit; on a narrower screen (a window at its first size)
// the note shrinks to fit its line, and the titles with their versions shrink together, the
// versions keeping their place under the titles.
void TLOGOForm::fitTexts() {
    m_fitPending = false;
    const int right = Image1->width() - 12;
    // Each size a text is tried at is a font the system looks up and measures anew: texts fitted
    // to this width already stay as they are.
    if (right == m_fittedRight)
        return;
    m_fittedRight = right;
    if (usePreparedFit(right))
        return;
    QPoint origin; // the inner title's place: the titles and versions shrink towards it
    for (const Placed& p : m_placed)
        if (p.label == Label1)
            origin = p.at;
    auto placeAt = [&](const Placed& p, qreal scale) {
        return p.label == Label7 ? p.at : origin + (p.at - origin) * scale;
    };
    auto place = [&](const Placed& p, qreal scale) {
        p.label->move(placeAt(p, scale));
        if (p.pointSize > 0) {
            QFont f = p.label->font();
            f.setPointSizeF(p.pointSize * scale);
            p.label->setFont(f);
        }
        p.label->adjustSize();
    };
    // The pixels a size in points takes on this screen, whole as the glyphs are made.
    const auto pixels = [this](qreal points) { return qRound(points * logicalDpiY() / 72.0); };
    const qreal small = font().pointSizeF(); // the screen's own size, loaded for its labels already
    // The width of a text at full size. Where it does not fit, that is worked out from its width at
    // the screen's own size, scaled up (the widths grow with the pixels, to within a few tenths of
    // a percent), so that no size is looked up only to be measured; a text that fits is measured
    // at full size, which it keeps.
    auto widthAtFullSize = [&](const Placed& p, bool measured) -> qreal {
        QFont f = p.label->font();
        if (p.pointSize <= 0 || measured || small <= 0 || pixels(small) <= 0) {
            if (p.pointSize > 0)
                f.setPointSizeF(p.pointSize);
            return QFontMetrics(f).size(0, p.label->text()).width();
        }
        f.setPointSizeF(small);
        return QFontMetricsF(f).size(0, p.label->text()).width() * pixels(p.pointSize) / pixels(small);
    };
    auto fitGroup = [&](const QList<Placed>& group) {
        // The scale at which each text's label, measured at full size as the label measures
        // itself, would end at the right edge, its place moving with the scale; a little below
        // it, as the glyphs of a smaller size are not exactly as much smaller. Steps down only
        // where that still overreaches.
        const auto scaleFor = [&](bool measured) {
            qreal scale = 1.0;
            for (const Placed& p : group) {
                const qreal width = widthAtFullSize(p, measured);
                if (width <= 0)
                    continue;
                const QPoint fixed = placeAt(p, 0.0); // the part of the place that does not scale
                const int moving = placeAt(p, 1.0).x() - fixed.x();
                if (moving + width > 0)
                    scale = std::min(scale, qreal(right + 1 - fixed.x()) / (moving + width));
            }
            return scale;
        };
        qreal scale = scaleFor(false);
        // Within a percent of fitting, the full size is measured after all.
        if (scale >= 0.99)
            scale = scaleFor(true);
        if (scale < 1.0)
            scale *= 0.99;
        scale = std::max(scale, 0.2);
        auto overflows = [&] {
            return std::any_of(group.cbegin(), group.cend(),
                               [&](const Placed& p) { return p.label->geometry().right() > right; });
        };
        for (const Placed& p : group)
            place(p, scale);
        while (overflows() && scale > 0.2) {
            scale *= 0.97;
            for (const Placed& p : group)
                place(p, scale);
        }
        return scale;
    };
    QList<Placed> note, titles;
    for (const Placed& p : m_placed)
        (p.label == Label7 ? note : titles).append(p);
    m_noteScale = fitGroup(note);
    m_titleScale = fitGroup(titles);
}

// What a fit depends on besides the width: each text, its font at full size, its place and look,
// and the logo's own font and the screen's resolution.
QVariantList TLOGOForm::fitInputs(int right) const {
    QVariantList inputs{right, font(), logicalDpiY()};
    for (const Placed& p : m_placed) {
        QFont f = p.label->font();
        if (p.pointSize > 0)
            f.setPointSizeF(p.pointSize);
        inputs << p.label->objectName() << p.label->text() << f << p.label->styleSheet() << p.at << p.pointSize;
    }
    return inputs;
}

// Places the texts at the scales fitted ahead of the logo for this width, where they were fitted
// from the same texts in the same fonts and the labels take the sizes they took then; otherwise
// the texts are fitted here.
bool TLOGOForm::usePreparedFit(int right) {
    const PreparedFit& fit = preparedFit();
    if (fit.right != right || fit.sizes.size() != m_placed.size() || fit.from != fitInputs(right))
        return false;
    QPoint origin;
    for (const Placed& p : std::as_const(m_placed))
        if (p.label == Label1)
            origin = p.at;
    for (int i = 0; i < m_placed.size(); ++i) {
        const Placed& p = m_placed.at(i);
        const qreal scale = p.label == Label7 ? fit.note : fit.titles;
        p.label->move(p.label == Label7 ? p.at : origin + (p.at - origin) * scale);
        if (p.pointSize > 0) {
            QFont f = p.label->font();
            f.setPointSizeF(p.pointSize * scale);
            p.label->setFont(f);
        }
        p.label->adjustSize();
        if (p.label->size() != fit.sizes.at(i))
            return false;
    }
    m_noteScale = fit.note;
    m_titleScale = fit.titles;
    return true;
}

namespace {

// The box of a picture file that cannot be shown: what it is, the file and the reader's reason.
QString unreadablePicture(const QString& what, const QString& file, const QString& why) {
    return what + u" 파일을 읽을 수 없습니다.\n"_s + file + u'\n' + why;
}

// A picture placed beside the program, read within the picture store's bounds (a plain file of a
// bounded size, a raster picture of a bounded number of pixels). One that cannot be read shows
// nothing; it is told once a run (again once the file changes), after the showing that met it.
QPixmap besideProgram(const QString& file, const QString& what) {
    QString why;
    const QImage picture = PictureStore::ReadForShowing(file, &why);
    if (!picture.isNull())
        return QPixmap::fromImage(picture);
    static QSet<QString> told;
    const QFileInfo info(file);
    const QString state =
        file + u'|' + QString::number(info.size()) + u'|' + info.lastModified().toString(Qt::ISODateWithMs);
    if (!told.contains(state)) {
        told << state;
        SupportLog::write(u"showing the picture "_s + file, why);
        const QString text = unreadablePicture(what, file, why);
        QMetaObject::invokeMethod(qApp, [text] { Dialogs::warning(text); }, Qt::QueuedConnection);
    }
    return {};
}

} // namespace

void TLOGOForm::loadPictures() {
    // No logo picture is no fault: the logo shows its sky blue.
    const QString logo = SettingsFile::path(QStringLiteral("LOGO.JPG"));
    m_logo = QFileInfo::exists(logo) ? besideProgram(logo, u"로고 그림"_s) : QPixmap();
    if (!m_logo.isNull())
        Image1->setPixmap(m_logo.scaled(Image1->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    else
        Image1->clear();
    // A mark deleted (or one called up and never saved) is gone at the next showing.
    const QString mark = Paths::inProgramDir(QStringLiteral("Make.JPG"));
    const QPixmap shown = QFileInfo::exists(mark) ? besideProgram(mark, u"회사로고 이미지"_s) : QPixmap();
    if (shown.isNull())
        Image2->clear();
    else
        Image2->setPixmap(shown);
}

// The same first company record that the reports print at their foot.
void TLOGOForm::loadCompany() {
    const QSqlRecord row = CompanyRecord();
    if (row.isEmpty())
        return;
    auto v = [&row](const char* column) { return row.value(QLatin1String(column)).toString(); };
    Label6->setText(v("COPYRI"));
    Panel2->setText(QStringLiteral("우)") + v("ZIP_NO") + u' ' + v("EPM_ADD") + u' ' + v("EPM_PRC") +
                    QStringLiteral(" TEL : ") + v("TEL_NO") + QStringLiteral(" HP : ") + v("HP_NO") + u' ');
}

void TLOGOForm::callUpMark() {
    const QString file = Dialogs::openPictureName();
    if (file.isEmpty())
        return;
    // The chosen picture is read within the picture store's bounds; one that cannot be read is
    // told, and the mark stays as it was.
    QString why;
    const QImage picture = PictureStore::ReadForShowing(file, &why);
    if (picture.isNull())
        Dialogs::warning(unreadablePicture(u"회사로고 이미지"_s, file, why));
    else
        Image2->setPixmap(QPixmap::fromImage(picture));
}

void TLOGOForm::saveMark() {
    const QString file = Dialogs::saveFileName(QStringLiteral("저장"), Paths::inProgramDir(QStringLiteral("Make.JPG")),
                                               QStringLiteral("JPEG (*.jpg *.jpeg)"));
    if (file.isEmpty())
        return;
    // Written whole beside the file and put in its place at once: a save that fails leaves the
    // file that was there. The picture takes the format its name gives (JPEG without one).
    const QByteArray format = QFileInfo(file).suffix().toLower().toLatin1();
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || !Image2->pixmap().save(&out, format.isEmpty() ? "jpg" : format.constData()) ||
        !PartFiles::commitWhole(out))
        Dialogs::info(QStringLiteral("회사로고 이미지를 저장할 수 없습니다."));
}

void TLOGOForm::markMenu(const QPoint& pos) {
    QMenu menu(this);
    QAction* load = menu.addAction(QStringLiteral("호출"));
    QAction* save = menu.addAction(QStringLiteral("저장"));
    QAction* remove = menu.addAction(QStringLiteral("삭제"));
    QAction* chosen = menu.exec(Image2->mapToGlobal(pos));
    if (chosen == load) {
        callUpMark();
    } else if (chosen == save) {
        saveMark();
    } else if (chosen == remove) {
        if (Dialogs::askYesNo(QStringLiteral("정말로 회사로고 이미지를 삭제 하시겠습니까?"), QString(), Dialogs::Icon::Warning))
            QFile::remove(Paths::inProgramDir(QStringLiteral("Make.JPG")));
        else
            Dialogs::show(QStringLiteral("로고 이미지 삭제를 취소하셨습니다."));
    }
}
