#include "platform/Localisation.h"

#include <QCoreApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace Localisation {

namespace {

struct Face {
    const char16_t* face;
    const char* family;
};

// One installed family per face, so that screens, reports and PDFs agree.
constexpr Face kFaces[] = {
    {u"굴림", "NanumGothic"},
    {u"돋움", "NanumGothic"},
    {u"굴림체", "NanumGothicCoding"},
    {u"돋움체", "NanumGothicCoding"},
    {u"바탕", "NanumMyeongjo"},
    {u"바탕체", "NanumMyeongjo"},
    {u"궁서", "NanumMyeongjo"},
    {u"HY동녘B", "NanumGothicExtraBold"},
    {u"맑은 고딕", "NanumGothic"},
    {u"MS Sans Serif", "NanumGothic"},
};

} // namespace

QString substituteFor(const QString& face) {
    for (const Face& f : kFaces)
        if (face.compare(QString::fromUtf16(f.face), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(f.family);
    return {};
}

bool install() {
    QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea));
    for (const Face& f : kFaces)
        QFont::insertSubstitution(QString::fromUtf16(f.face), QString::fromLatin1(f.family));
    bool found = false;
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* catalogue : {"qtbase", "qtmultimedia"}) {
        auto* t = new QTranslator(QCoreApplication::instance());
        if (t->load(QLocale(QLocale::Korean), QString::fromLatin1(catalogue), QStringLiteral("_"), dir)) {
            QCoreApplication::installTranslator(t);
            found = found || QLatin1String(catalogue) == QLatin1String("qtbase");
        } else {
            delete t;
        }
    }
    return found;
}

} // namespace Localisation
