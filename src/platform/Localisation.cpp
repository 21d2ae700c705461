#include "platform/Localisation.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QFont>
#include <QIdentityProxyModel>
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

// The type of a folder, a drive or a file of no known kind; a file of a known kind keeps the
// name its MIME type gives in the program's (Korean) locale.
class KoreanTypes : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override {
        if (info.isRoot())
            return QStringLiteral("드라이브");
        if (info.isDir())
            return QStringLiteral("폴더");
        if (!info.exists())
            return QStringLiteral("알 수 없음");
        return QFileIconProvider::type(info);
    }
};

// The dates of the file list (column 3 of the file system model) as the screens write dates.
class PlainDates : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override {
        if (index.column() == 3 && role == Qt::DisplayRole)
            if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel()))
                return files->lastModified(mapToSource(index)).toString(QStringLiteral("yyyy-MM-dd hh:mm"));
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

void prepareFileDialog(QFileDialog* dialog) {
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // The dialog does not own its provider: one serves every dialog.
    static KoreanTypes types;
    dialog->setIconProvider(&types);
    dialog->setProxyModel(new PlainDates(dialog));
}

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
