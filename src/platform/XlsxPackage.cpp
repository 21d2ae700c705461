/*
 * Serves the parts of an .xlsx archive through libzip and keeps changes in memory until they are
 * committed. After open(), has() and read() look at the removed names first, then the staged
 * parts, then the archive itself, so a caller sees its own changes at once. readChunks() goes
 * straight to the archive instead. commit() hands the staged removals and parts to libzip and
 * closes the archive, which writes the file and ends the handle. The sheet lookup is built on
 * read(): workbook.xml gives a relationship id, and its relationships part turns that id into a
 * part name.
 */
#include "platform/XlsxPackage.h"

#include <QDir>
#include <QFile>
#include "platform/HandOff.h"
#include "platform/SystemCause.h"

#include <atomic>
#include <pugixml.hpp>
#include <thread>
#include <zip.h>

// Discarding closes the archive without writing, so changes staged but not committed are dropped.
// After a successful commit() the handle is null and there is nothing to discard.
XlsxPackage::~XlsxPackage() {
    if (m_zip)
        zip_discard(m_zip);
}

bool XlsxPackage::open(const QString& path, bool writable, QString* error) {
    int code = 0;
    const QByteArray name = QFile::encodeName(path);
    m_zip = zip_open(name.constData(), writable ? 0 : ZIP_RDONLY, &code);
    if (!m_zip) {
        zip_error_t e;
        // Takes the system cause from errno for codes that carry one, so nothing that could change
        // errno may come between zip_open and this call.
        zip_error_init_with_code(&e, code);
        // Copied out before zip_error_fini, which frees the text the error owns.
        m_words = QString::fromUtf8(zip_error_strerror(&e));
        const int system = zip_error_code_system(&e);
        zip_error_fini(&e);
        QString why;
        switch (code) {
        case ZIP_ER_OPEN:
        case ZIP_ER_READ:
        case ZIP_ER_SEEK:
        case ZIP_ER_NOENT:
            why = QStringLiteral("엑셀 파일을 읽을 수 없습니다") +
                  (system > 0 ? QStringLiteral(" (%1).").arg(SystemCause::text(system)) : QStringLiteral("."));
            break;
        case ZIP_ER_MEMORY:
            why = QStringLiteral("엑셀 파일을 읽을 메모리가 부족합니다. 다른 프로그램을 닫은 뒤 다시 불러오세요.");
            break;
        default:
            // Not a zip package, or one cut short or garbled (its directory does not add up).
            why = QStringLiteral("엑셀 파일이 손상되었거나 엑셀 통합문서(.xlsx)가 아닙니다. 엑셀에서 파일이 열리는지 "
                                 "확인하고, 열리면 다시 저장한 뒤 불러오세요.");
        }
        m_error = why;
        if (error)
            *error = why;
        return false;
    }
    return true;
}

bool XlsxPackage::has(const QString& part) const {
    if (m_removed.contains(part))
        return false;
    if (m_pending.contains(part))
        return true;
    const QByteArray n = part.toUtf8();
    // An index of 0 is the archive's first entry, so found means zero or more.
    return m_zip && zip_name_locate(m_zip, n.constData(), 0) >= 0;
}

QByteArray XlsxPackage::read(const QString& part) const {
    if (m_removed.contains(part))
        return {};
    auto pending = m_pending.constFind(part);
    if (pending != m_pending.constEnd())
        return *pending;
    if (!m_zip)
        return {};
    const QByteArray n = part.toUtf8();
    zip_stat_t st;
    zip_stat_init(&st);
    // Without a stated size there is nothing to check against the bounds, so such a part counts as
    // missing.
    if (zip_stat(m_zip, n.constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return {};
    // The stated size is checked before anything is allocated; the reads below never take more
    // than it, so a part that inflates beyond what it states is cut off, not followed.
    if (st.size > zip_uint64_t(MaxPartBytes) || m_inflated + qint64(st.size) > MaxPackageBytes) {
        m_error = QStringLiteral("엑셀 파일의 %1 부분이 너무 큽니다 (풀면 %2 MB). 읽을 수 있는 크기는 %3 MB까지입니다.")
                      .arg(part)
                      .arg(double(st.size) / (1024.0 * 1024.0), 0, 'f', 0)
                      .arg(MaxPartBytes / (1024 * 1024));
        return {};
    }
    zip_file_t* f = zip_fopen(m_zip, n.constData(), 0);
    if (!f)
        return {};
    // Left uninitialized because the bytes are either all overwritten by the read or thrown away
    // below.
    QByteArray data(qsizetype(st.size), Qt::Uninitialized);
    const zip_int64_t got = zip_fread(f, data.data(), st.size);
    zip_fclose(f);
    // A failed read (-1) or a short one gives an empty result, not a partial part.
    if (got != zip_int64_t(st.size))
        return {};
    // Counts every complete read from the archive, repeats included: a 40 MB part can be read four
    // times (160 MB, exactly the bound) and is refused the fifth time. Staged parts and
    // readChunks() add nothing here.
    m_inflated += qint64(st.size);
    return data;
}

bool XlsxPackage::readChunks(const QString& part, qint64 maxBytes,
                             const std::function<bool(const char*, qint64)>& chunk, qint64* size) const {
    // Cleared so that a cause left by an earlier read is not taken for this one's.
    m_error.clear();
    if (!m_zip)
        return false;
    const QByteArray n = part.toUtf8();
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(m_zip, n.constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        m_error = QStringLiteral("엑셀 파일에 %1 부분이 없습니다.").arg(part);
        return false;
    }
    const QString tooLarge = QStringLiteral("엑셀 파일의 %1 부분이 너무 큽니다. 읽을 수 있는 크기는 %2 MB까지입니다.")
                                 .arg(part)
                                 .arg(maxBytes / (1024 * 1024));
    if (st.size > zip_uint64_t(maxBytes)) {
        m_error = tooLarge;
        return false;
    }
    if (size)
        *size = qint64(st.size);
    zip_file_t* f = zip_fopen(m_zip, n.constData(), 0);
    if (!f) {
        m_error = QStringLiteral("엑셀 파일이 손상되었습니다: %1 부분을 열 수 없습니다.").arg(part);
        m_words = QString::fromUtf8(zip_strerror(m_zip));
        return false;
    }
    // A long part is inflated on a helper thread a few pieces ahead of the one the caller works on.
    constexpr qint64 Piece = 256 * 1024;
    qint64 total = 0;
    bool ok = true;
    // Fills the buffer with the next piece and gives its length, 0 at the end of the part, or -1
    // with the cause set. With 300 KB stated, a first piece of 256 KB passes, and a second one
    // longer than 44 KB is refused before the caller sees it.
    const auto inflate = [&](QByteArray* buffer) -> zip_int64_t {
        buffer->resize(Piece);
        const zip_int64_t got = zip_fread(f, buffer->data(), zip_uint64_t(Piece));
        if (got < 0) {
            m_error = QStringLiteral("엑셀 파일이 손상되었습니다: %1 부분을 풀 수 없습니다.").arg(part);
            m_words = QString::fromUtf8(zip_file_strerror(f));
            return -1;
        }
        total += got;
        // The stated size bounds what is inflated: a stream that inflates beyond it is cut off.
        if (total > maxBytes || total > qint64(st.size)) {
            m_error = tooLarge;
            return -1;
        }
        buffer->resize(got);
        return got;
    };
    // Up to 1 MB (four pieces of 256 KB) is inflated on the calling thread, where a helper thread
    // would gain little.
    if (qint64(st.size) <= 4 * Piece) {
        QByteArray buffer;
        for (;;) {
            const zip_int64_t got = inflate(&buffer);
            if (got <= 0) {
                // Ending at 0 is success and -1 is failure; a stop asked for by the chunk function
                // leaves this true.
                ok = got == 0;
                break;
            }
            if (!chunk(buffer.constData(), got))
                break;
        }
    } else {
        HandOff<QByteArray> ahead(4);
        std::atomic<bool> failed{false};
        std::thread helper([&] {
            for (;;) {
                QByteArray buffer;
                const zip_int64_t got = inflate(&buffer);
                // Set on each pass, but the loop ends at the first result of 0 or less, so a
                // failure is not overwritten by a later pass.
                failed = got < 0;
                if (got <= 0 || !ahead.put(std::move(buffer)))
                    break;
            }
            ahead.finish();
        });
        QByteArray buffer;
        // The chunk function runs on the calling thread here too; the helper does nothing but
        // inflate.
        while (ahead.take(&buffer) == HandOff<QByteArray>::Take::Piece)
            if (!chunk(buffer.constData(), buffer.size()))
                break;
        // Stopping comes before joining: when the chunk function ends the read early, the helper
        // leaves its loop once put() returns false. The join must in turn come before zip_fclose,
        // as the helper reads from that handle and uses this function's locals.
        ahead.stop();
        helper.join();
        ok = !failed;
    }
    zip_fclose(f);
    return ok;
}

QStringList XlsxPackage::parts() const {
    QStringList out;
    if (m_zip) {
        const zip_int64_t n = zip_get_num_entries(m_zip, 0);
        for (zip_int64_t i = 0; i < n; ++i)
            out << QString::fromUtf8(zip_get_name(m_zip, zip_uint64_t(i), 0));
    }
    // A staged part that replaces an archive entry is already listed, so just the new names are
    // added.
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it)
        if (!out.contains(it.key()))
            out << it.key();
    return out;
}

// Together with remove() this keeps a name out of both lists at once: the later call wins.
void XlsxPackage::write(const QString& part, const QByteArray& data) {
    m_pending[part] = data;
    m_removed.removeAll(part);
}

void XlsxPackage::remove(const QString& part) {
    m_pending.remove(part);
    if (!m_removed.contains(part))
        m_removed << part;
}

bool XlsxPackage::commit(QString* error) {
    if (!m_zip)
        return false;
    for (const QString& part : m_removed) {
        const QByteArray n = part.toUtf8();
        // A part that was staged and then removed may never have been in the archive; a negative
        // index skips it.
        const zip_int64_t index = zip_name_locate(m_zip, n.constData(), 0);
        if (index >= 0)
            zip_delete(m_zip, zip_uint64_t(index));
    }
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        const QByteArray n = it.key().toUtf8();
        // libzip reads the buffer when the archive is closed; m_pending keeps it alive.
        zip_source_t* src = zip_source_buffer(m_zip, it.value().constData(), zip_uint64_t(it.value().size()), 0);
        // The overwrite flag replaces an entry of the same name instead of failing on it. On
        // success libzip owns the source; on failure it is still ours, hence the free below.
        if (!src || zip_file_add(m_zip, n.constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            if (src)
                zip_source_free(src);
            if (error)
                *error = QString::fromUtf8(zip_strerror(m_zip));
            return false;
        }
    }
    // A failed close leaves the archive open and the handle valid, so the destructor still
    // discards it.
    if (zip_close(m_zip) != 0) {
        if (error)
            *error = QString::fromUtf8(zip_strerror(m_zip));
        return false;
    }
    // The successful close freed the handle. Only now may the staged buffers go, since libzip read
    // them during the close.
    m_zip = nullptr;
    m_pending.clear();
    return true;
}

// A leading slash means the package root: "/xl/styles.xml" gives "xl/styles.xml". Otherwise the
// owner's folder is put in front and ".." is folded: "../drawings/drawing1.xml" owned by
// "xl/worksheets/sheet1.xml" gives "xl/drawings/drawing1.xml".
QString XlsxPackage::resolve(const QString& ownerPart, const QString& target) {
    if (target.startsWith(u'/'))
        return target.mid(1);
    const int slash = int(ownerPart.lastIndexOf(u'/'));
    const QString dir = slash < 0 ? QString() : ownerPart.left(slash);
    return QDir::cleanPath(dir.isEmpty() ? target : dir + u'/' + target);
}

QString XlsxPackage::relsOf(const QString& part) {
    // Without a slash this is -1, so left(0) is empty and mid(0) the whole name: "a.xml" gives
    // "_rels/a.xml.rels".
    const int slash = int(part.lastIndexOf(u'/'));
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

QMap<QString, QString> XlsxPackage::relationships(const QString& part, QMap<QString, QString>* types) const {
    QMap<QString, QString> out;
    const QByteArray xml = read(relsOf(part));
    pugi::xml_document doc;
    if (xml.isEmpty() || !doc.load_buffer(xml.constData(), size_t(xml.size())))
        return out;
    for (pugi::xml_node r : doc.child("Relationships").children("Relationship")) {
        const QString id = QString::fromUtf8(r.attribute("Id").value());
        const QString target = QString::fromUtf8(r.attribute("Target").value());
        // An external target is an address outside the package, which resolve() would wrongly turn
        // into a part name.
        if (QString::fromUtf8(r.attribute("TargetMode").value()) == QLatin1String("External"))
            continue;
        out.insert(id, resolve(part, target));
        if (types)
            types->insert(id, QString::fromUtf8(r.attribute("Type").value()));
    }
    return out;
}

QString XlsxPackage::worksheetPart(const QString& wanted, bool firstSheet, QString* sheetName) const {
    const QByteArray xml = read(QStringLiteral("xl/workbook.xml"));
    pugi::xml_document doc;
    if (xml.isEmpty() || !doc.load_buffer(xml.constData(), size_t(xml.size())))
        return {};
    const pugi::xml_node wb = doc.child("workbook");
    const QMap<QString, QString> rels = relationships(QStringLiteral("xl/workbook.xml"));
    QList<QPair<QString, QString>> sheets; // name, part
    for (pugi::xml_node s : wb.child("sheets").children("sheet")) {
        QString id;
        // The namespace prefix is the file's own choice ("r:id" is usual), so the ending is
        // matched. The plain "sheetId" attribute has no colon and does not match.
        for (pugi::xml_attribute a : s.attributes())
            if (QByteArray(a.name()).endsWith(":id"))
                id = QString::fromUtf8(a.value());
        if (rels.contains(id))
            sheets << qMakePair(QString::fromUtf8(s.attribute("name").value()), rels.value(id));
    }
    if (sheets.isEmpty())
        return {};
    int index = 0;
    // A wanted name that is not found gives an empty result; it does not fall back to the active
    // sheet. Case is ignored.
    if (!wanted.isEmpty()) {
        index = -1;
        for (int i = 0; i < sheets.size(); ++i)
            if (sheets[i].first.compare(wanted, Qt::CaseInsensitive) == 0)
                index = i;
        if (index < 0)
            return {};
    } else if (!firstSheet) {
        // A missing activeTab reads as 0, and one outside the list falls back to the first sheet:
        // with three sheets, 3 becomes 0.
        index = wb.child("bookViews").child("workbookView").attribute("activeTab").as_int(0);
        if (index < 0 || index >= sheets.size())
            index = 0;
    }
    if (sheetName)
        *sheetName = sheets[index].first;
    return sheets[index].second;
}
