#include "platform/Localisation.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QFont>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTranslator>

#include <vector>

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

// The sizes (column 1) and dates (column 3) of the file list in Korean: Qt writes them in the
// desktop's locale ("5 bytes", "146.48 KiB", "16 Dec 2026"). A size is written as the screens
// write file sizes, in KB.
class KoreanColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole && (index.column() == 1 || index.column() == 3))
            if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel())) {
                const QModelIndex source = mapToSource(index);
                if (index.column() == 3)
                    return files->lastModified(source).toString(QStringLiteral("yyyy-MM-dd hh:mm"));
                return files->isDir(source) ? QString() : sizeText(files->size(source));
            }
        return QIdentityProxyModel::data(index, role);
    }
};

// Qt's Korean catalogue leaves some texts of its dialogs in English (a folder's type, the paper
// names of the page set-up, the units there): this one answers those before it.
class KoreanGaps : public QTranslator {
public:
    explicit KoreanGaps(const QTranslator* qt, QObject* parent) : QTranslator(parent), m_qt(qt) {}
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override {
        const QLatin1String ctx(context);
        if (ctx == QLatin1String("QAbstractFileIconProvider") || ctx == QLatin1String("QFileSystemModel")) {
            static const std::pair<const char*, const char16_t*> words[] = {
                {"Folder", u"폴더"}, {"Drive", u"드라이브"}, {"File", u"파일"}, {"Unknown", u"알 수 없음"}};
            for (const auto& [english, korean] : words)
                if (qstrcmp(source, english) == 0)
                    return QString::fromUtf16(korean);
            return {};
        }
        if (!ctx.startsWith(QLatin1String("QPageSize")) && !ctx.startsWith(QLatin1String("QPageSetup")))
            return {};
        QString text = m_qt ? m_qt->translate(context, source, disambiguation, n) : QString();
        if (text.isEmpty())
            text = QString::fromUtf8(source);
        return koreanPaperWords(text);
    }

private:
    // Paper names and units: the English words in Korean; a unit's symbol after its Korean name
    // goes; the standards' letters (A4, JIS B5, ANSI C) stay, as on the paper's packet.
    static QString koreanPaperWords(QString text) {
        static const QRegularExpression symbol(QStringLiteral("(?<=[\\x{AC00}-\\x{D7A3}])\\s*\\([A-Za-z]+\\)"));
        text.remove(symbol);
        static const std::pair<const char*, const char16_t*> words[] = {
            {"in", u"인치"},           {"Executive", u"이그제큐티브"}, {"Extra", u"엑스트라"},
            {"Plus", u"플러스"},       {"Small", u"스몰"},             {"Architect", u"건축"},
            {"Note", u"노트"},         {"Quarto", u"쿼토"},            {"Statement", u"스테이트먼트"},
            {"Super", u"슈퍼"},        {"Big", u"빅"},                 {"Fan-fold", u"연속 용지"},
            {"Monarch", u"모나크"},    {"Personal", u"퍼스널"},        {"Chou", u"초우"},
            {"Invite", u"초대장"},     {"Italian", u"이탈리아"},       {"Kaku", u"가쿠"},
            {"Custom", u"사용자 정의"}, {"Envelope", u"봉투"},         {"Letter", u"레터"},
            {"Legal", u"리갈"},        {"Tabloid", u"타블로이드"},     {"Ledger", u"레저"},
            {"Postcard", u"엽서"},     {"Double", u"왕복"},            {"Imperial", u"임페리얼"},
            {"Folio", u"폴리오"},      {"Photo", u"사진"},             {"Index", u"색인 카드"},
            {"Card", u"카드"},         {"Millimeters", u"밀리미터"},   {"Points", u"포인트"},
            {"Inches", u"인치"},       {"Pica", u"파이카"},            {"Didot", u"디도"},
            {"Cicero", u"키케로"},     {"Transverse", u"가로"},        {"Rotated", u"회전"},
        };
        // Compiled once: the page set-up asks for every paper name each time it fills its list.
        static const auto compiled = [] {
            std::vector<std::pair<QRegularExpression, QString>> out;
            for (const auto& [english, korean] : words)
                out.emplace_back(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QLatin1String(english))),
                                 QString::fromUtf16(korean));
            return out;
        }();
        for (const auto& [english, korean] : compiled)
            text.replace(english, korean);
        return text;
    }
    const QTranslator* m_qt;
};

// Dialogs that Qt opens by itself (the print dialog's chooser of the file to print to) are made
// Korean as they show, as the program's own are.
class FileDialogWatch : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QFileDialog*>(watched))
                prepareFileDialog(dialog);
        return false;
    }
};

} // namespace

QString sizeText(qint64 bytes) {
    if (bytes < 1000)
        return QStringLiteral("%1 바이트").arg(bytes);
    return QLocale(QLocale::Korean, QLocale::SouthKorea).toString((bytes + 500) / 1000) + QStringLiteral(" KB");
}

QString filterText(const QString& filter) {
    static const std::pair<const char*, const char16_t*> names[] = {
        {"All files", u"모든 파일"},   {"All Files", u"모든 파일"},   {"Icons", u"아이콘"},
        {"Rich Text Files", u"서식 있는 텍스트 파일"}, {"Text Files", u"텍스트 파일"},
        {"HTML Files", u"HTML 파일"}, {"SQL files", u"SQL 파일"},   {"Images", u"그림 파일"},
    };
    QStringList parts = filter.split(QStringLiteral(";;"));
    for (QString& part : parts)
        for (const auto& [english, korean] : names)
            if (part.startsWith(QLatin1String(english) + QLatin1Char(' ')) || part == QLatin1String(english)) {
                part = QString::fromUtf16(korean) + part.mid(qstrlen(english));
                break;
            }
    return parts.join(QStringLiteral(";;"));
}

void prepareFileDialog(QFileDialog* dialog) {
    if (dialog->property("zovekKorean").toBool())
        return;
    dialog->setProperty("zovekKorean", true);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // The dialog does not own its provider: one serves every dialog.
    static KoreanTypes types;
    dialog->setIconProvider(&types);
    dialog->setProxyModel(new KoreanColumns(dialog));
    QStringList filters = dialog->nameFilters();
    for (QString& f : filters)
        f = filterText(f);
    if (filters != dialog->nameFilters())
        dialog->setNameFilters(filters);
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
    const QTranslator* base = nullptr;
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* catalogue : {"qtbase", "qtmultimedia"}) {
        auto* t = new QTranslator(QCoreApplication::instance());
        if (t->load(QLocale(QLocale::Korean), QString::fromLatin1(catalogue), QStringLiteral("_"), dir)) {
            QCoreApplication::installTranslator(t);
            if (QLatin1String(catalogue) == QLatin1String("qtbase")) {
                found = true;
                base = t;
            }
        } else {
            delete t;
        }
    }
    // Installed last, asked first.
    QCoreApplication::installTranslator(new KoreanGaps(base, QCoreApplication::instance()));
    static FileDialogWatch* watch = nullptr;
    if (!watch) {
        watch = new FileDialogWatch(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(watch);
    }
    return found;
}

QString decodeText(const QByteArray& bytes, bool* ok) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        if (ok)
            *ok = true;
        return text;
    }
    QStringDecoder korean("windows-949", QStringDecoder::Flag::Stateless);
    if (!korean.isValid()) {
        if (ok)
            *ok = false;
        return QString::fromLatin1(bytes);
    }
    const QString older = korean.decode(bytes);
    if (ok)
        *ok = !korean.hasError();
    return older;
}

} // namespace Localisation
