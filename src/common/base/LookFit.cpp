#include "common/base/ListModel.h"
#include "common/base/Look.h"
#include "common/base/TextSizes.h"

#include <QDate>
#include <QHash>
#include <QHeaderView>
#include <QLocale>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStyle>
#include <QTableView>
#include <algorithm>
#include <optional>
#include <vector>

// The column fit of query lists shown through a band delegate.
namespace Look {

// While a plain query list's columns are fitted, a cell's width hint depends only on its column
// and its value: the list gives no font, colour or picture per cell, and the view hands every
// cell of a column the same option. The sizes stay valid while the grid's font, style, locale,
// direction and column count stay as they were.
struct BandDelegate::Measured {
    struct Key {
        int column, width, features, state, type;
        qint64 number; // a date's day or an integer: no text made for it
        QString value;
        bool operator==(const Key& o) const {
            return column == o.column && number == o.number && type == o.type && width == o.width &&
                   features == o.features && state == o.state && value == o.value;
        }
        friend size_t qHash(const Key& k, size_t seed = 0) { return qHashMulti(seed, k.column, k.type, k.number, k.value); }
    };
    struct Context {
        QFont font;
        const QStyle* style = nullptr;
        QLocale locale;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        int columns = -1;
        bool operator==(const Context& o) const {
            return style == o.style && columns == o.columns && direction == o.direction && locale == o.locale &&
                   font == o.font;
        }
    };
    // A bound on what a long-lived grid keeps (each entry a short value and its size).
    static constexpr qsizetype MaxSizes = 50000;
    Context context;
    QHash<Key, QSize> sizes;
    // While fitting: the list's rows, read as the model reads them for display, without the
    // view's per-cell bookkeeping (a fit reads every cell of a thousand rows): a query list's own
    // statement, or the packed rows of a list read as it is shown (waited for while they are
    // still read beside the window), each row copied out of the list at once.
    struct Rows {
        std::optional<QSqlQuery> query;
        const ListModel* list = nullptr;
        PackedRows::Row packed, before; // a list's row, and the one sought before it
        int upTo = 0; // the rows a walk goes on to read: waited for at once, not row by row
        bool seek(int r) {
            if (!list)
                return query->seek(r);
            std::swap(packed, before);
            if (r < 0 || r >= list->rowCount())
                return false;
            // A row not read yet: the rows the walk goes on to read are waited for with it.
            const bool held = r < list->heldRows() ||
                              list->waitForRows(std::clamp(upTo, r + 1, list->rowCount())) || r < list->heldRows();
            return held && list->copyRow(r, packed);
        }
        QVariant value(int column) const { return list ? packed.value(column) : query->value(column); }
        // The cell holds what it held in the row sought before (a list's cells packed alike);
        // false when that is not known.
        bool sameAsBefore(int column) const {
            return list && column < packed.columns() && column < before.columns() &&
                   packed.cell(column) == before.cell(column);
        }
    };
    std::optional<Rows> rows;
    // While fitting: the sizes of the cells the view is about to ask for, found before it asks,
    // for the rows [first, first + rows) and the option the view hands every cell.
    struct Ahead {
        int first = 0, rows = 0, columns = 0;
        int width = 0, features = 0, state = 0;
        std::vector<int> cell; // into sizes, row by row; -1 where the view's ask measures
        std::vector<QSize> sizes; // an invalid size: measured when asked
        const QSize* find(const QStyleOptionViewItem& option, const QModelIndex& index) const {
            const int r = index.row() - first;
            if (r < 0 || r >= rows || index.column() >= columns || option.rect.width() != width ||
                int(option.features) != features || int(option.state) != state)
                return nullptr;
            const int slot = cell[size_t(r) * size_t(columns) + size_t(index.column())];
            return slot >= 0 && sizes[size_t(slot)].isValid() ? &sizes[size_t(slot)] : nullptr;
        }
    } ahead;
};

namespace {
// Two values of one key show the same text.
void keyValue(const QVariant& v, int& type, qint64& number, QString& text) {
    type = v.isNull() ? -1 : v.typeId();
    number = 0;
    switch (type) {
    case QMetaType::QDate:
        number = v.toDate().toJulianDay();
        break;
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::LongLong:
        number = v.toLongLong();
        break;
    default:
        text = v.toString();
    }
}
} // namespace

BandDelegate::BandDelegate(QList<int> numberColumns, QObject* parent, Bands bands)
    : QStyledItemDelegate(parent), m_numbers(std::move(numberColumns)), m_bands(bands) {}

BandDelegate::~BandDelegate() = default;

void BandDelegate::setCentred(QList<int> columns) {
    m_centred = std::move(columns);
    if (m_measured)
        m_measured->sizes.clear();
}

QSize BandDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (!m_fitting)
        return QStyledItemDelegate::sizeHint(option, index);
    if (const QSize* known = m_measured->ahead.find(option, index))
        return *known;
    Measured::Rows& rows = *m_measured->rows;
    const QVariant v = rows.seek(index.row()) ? rows.value(index.column()) : QVariant();
    Measured::Key key{index.column(), option.rect.width(), int(option.features), int(option.state), 0, 0, {}};
    keyValue(v, key.type, key.number, key.value);
    auto it = m_measured->sizes.constFind(key);
    if (it == m_measured->sizes.cend())
        it = m_measured->sizes.insert(std::move(key), QStyledItemDelegate::sizeHint(option, index));
    return *it;
}

namespace {

// The option a table view hands each cell when it sizes a column (its own protected step).
struct ViewOption : QTableView {
    static QStyleOptionViewItem of(const QTableView* grid) {
        QStyleOptionViewItem option;
        (grid->*(&ViewOption::initViewItemOption))(&option);
        return option;
    }
};

// Qt's own styles size a cell of text as its laid-out text and fixed margins; others (plugins,
// proxies, style sheets) may add anything, and measure every value themselves.
bool textPlusMargins(const QStyle* style) {
    const QByteArray name = style->metaObject()->className();
    return name == "QFusionStyle" || name == "QWindowsStyle" || name == "QCommonStyle";
}

// Fewer new texts than this are measured as the view asks for them.
constexpr qsizetype AheadFrom = 64;
// Values of a column measured by the style itself before the others are laid out alone: the first
// gives the style's margins around a laid-out text, the second checks that they hold.
constexpr int StyleSamples = 2;
// The width of a size that marks a text waiting to be measured (no size has a negative width).
constexpr int Waiting = -2;

} // namespace

// Before the view asks, reads the rows it will ask about (those from the top row on, as many as
// it measures) and lays out every text value not measured before at once, on a few threads. A
// text's cell size is its laid-out size plus what the style adds around a text in that column,
// taken from values of the column the style measured itself; a column where that does not hold
// is left to the style. Values of other kinds are measured by the style as they are met.
void BandDelegate::measureAhead(const QTableView* grid) {
    Measured& m = *m_measured;
    Measured::Ahead& ahead = m.ahead;
    ahead = {};
    const QAbstractItemModel* model = grid->model();
    const int precision = grid->horizontalHeader()->resizeContentsPrecision();
    const QStyleOptionViewItem option = ViewOption::of(grid);
    if (precision <= 0 || option.rect.isValid() || !textPlusMargins(grid->style()))
        return;
    ahead.first = std::max(0, grid->verticalHeader()->visualIndexAt(0));
    ahead.rows = std::max(0, std::min(model->rowCount() - ahead.first, precision));
    ahead.columns = model->columnCount();
    ahead.width = option.rect.width();
    ahead.features = int(option.features);
    ahead.state = int(option.state);
    ahead.cell.assign(size_t(ahead.rows) * size_t(ahead.columns), -1);

    struct New {
        Measured::Key key;
        int row, slot;
    };
    std::vector<New> news;
    // New texts are laid out on helper threads while the rows are still being read (a list
    // whose values are all known makes no room for any).
    std::optional<TextSizes::Spread> texts;
    // A column's value repeated from the row above (dates, months, flags) is not looked up again.
    std::vector<std::optional<Measured::Key>> above(size_t(ahead.columns));
    std::vector<int> aboveSlot(size_t(ahead.columns), -1);
    m.sizes.reserve(m.sizes.size() + ahead.rows);
    Measured::Rows& rows = *m.rows;
    rows.upTo = ahead.first + ahead.rows;
    for (int r = 0; r < ahead.rows && rows.seek(ahead.first + r); ++r) {
        for (int c = 0; c < ahead.columns; ++c) {
            int& slot = ahead.cell[size_t(r) * size_t(ahead.columns) + size_t(c)];
            if (above[size_t(c)] && r > 0 && rows.sameAsBefore(c)) {
                slot = aboveSlot[size_t(c)];
                continue;
            }
            const QVariant v = rows.value(c);
            Measured::Key key{c, ahead.width, ahead.features, ahead.state, 0, 0, {}};
            keyValue(v, key.type, key.number, key.value);
            if (above[size_t(c)] && *above[size_t(c)] == key) {
                slot = aboveSlot[size_t(c)];
                continue;
            }
            // One look-up per value: a text met for the first time is entered at once as
            // waiting (its slot kept in the size) and given its size below.
            QSize& size = m.sizes[key];
            if (size.isValid()) {
                slot = int(ahead.sizes.size());
                ahead.sizes.push_back(size);
            } else if (size.width() == Waiting) {
                slot = size.height();
            } else if (key.type == QMetaType::QString && !m_numbers.contains(c)) {
                slot = int(ahead.sizes.size());
                ahead.sizes.emplace_back();
                size = QSize(Waiting, slot);
                news.push_back({key, ahead.first + r, slot});
                if (!texts) // room for every cell from here on
                    texts.emplace(option.font, qsizetype(ahead.rows - r) * ahead.columns - c);
                texts->add(displayText(v, option.locale));
            } else {
                // Dates, numbers and empty cells: measured by the style now, as the view would.
                size = QStyledItemDelegate::sizeHint(option, model->index(ahead.first + r, c));
                slot = int(ahead.sizes.size());
                ahead.sizes.push_back(size);
            }
            aboveSlot[size_t(c)] = slot;
            above[size_t(c)] = std::move(key);
        }
    }
    rows.upTo = 0;
    // Every text entered as waiting gets its size or is taken out again (the view's ask then
    // measures it).
    if (!texts || texts->count() < AheadFrom) {
        for (const New& n : news)
            m.sizes.remove(n.key);
        return;
    }

    struct Margins {
        std::optional<QSize> added;
        int samples = 0;
        bool hold = true;
    };
    std::vector<Margins> margins(size_t(ahead.columns));
    std::vector<QSize> sampled(news.size());
    for (size_t i = 0; i < news.size(); ++i)
        if (Margins& mc = margins[size_t(news[i].key.column)]; mc.samples < StyleSamples) {
            ++mc.samples;
            sampled[i] = QStyledItemDelegate::sizeHint(option, model->index(news[i].row, news[i].key.column));
        }
    const std::vector<QSize> laidOut = texts->finish();
    for (size_t i = 0; i < news.size(); ++i)
        if (sampled[i].isValid()) {
            Margins& mc = margins[size_t(news[i].key.column)];
            const QSize added = sampled[i] - laidOut[i];
            if (mc.added)
                mc.hold = mc.hold && *mc.added == added;
            else
                mc.added = added;
        }
    for (size_t i = 0; i < news.size(); ++i) {
        const Margins& mc = margins[size_t(news[i].key.column)];
        QSize size = sampled[i];
        if (!size.isValid() && mc.samples == StyleSamples && mc.hold)
            size = laidOut[i] + *mc.added;
        if (size.isValid()) {
            ahead.sizes[size_t(news[i].slot)] = size;
            m.sizes[news[i].key] = size;
        } else {
            m.sizes.remove(news[i].key);
        }
    }
}

void fitColumns(QTableView* grid) {
    auto* delegate = qobject_cast<BandDelegate*>(grid->itemDelegate());
    const QAbstractItemModel* model = grid->model();
    const auto* list = qobject_cast<const QSqlQueryModel*>(model);
    // A plain query list, or a list read as it is shown: either shows its values as read.
    const auto* ours = qobject_cast<const ListModel*>(model);
    bool plain = delegate && !delegate->m_fitting && list &&
                 (list->metaObject() == &QSqlQueryModel::staticMetaObject ||
                  (ours && ours->metaObject() == &ListModel::staticMetaObject));
    std::optional<BandDelegate::Measured::Rows> rows;
    if (plain) {
        rows.emplace();
        if (ours)
            rows->list = ours;
        else
            rows->query = list->query();
    }
    // Every column comes from the query as it stands (none inserted before it), none has a
    // delegate of its own (that one measures cell by cell) and none is left out of the display.
    plain = plain && (ours ? list->record() : rows->query->record()).count() == model->columnCount();
    for (int c = 0; plain && c < model->columnCount(); ++c)
        plain = grid->itemDelegateForColumn(c) == nullptr && list->record().isGenerated(c);
    if (!plain) {
        grid->resizeColumnsToContents();
        return;
    }
    grid->ensurePolished(); // as the view does before it measures
    if (!delegate->m_measured)
        delegate->m_measured = std::make_unique<BandDelegate::Measured>();
    BandDelegate::Measured& measured = *delegate->m_measured;
    const BandDelegate::Measured::Context context{grid->font(), grid->style(), grid->locale(),
                                                  grid->layoutDirection(), model->columnCount()};
    if (!(measured.context == context) || measured.sizes.size() > BandDelegate::Measured::MaxSizes) {
        measured.sizes.clear();
        measured.context = context;
    }
    measured.rows = std::move(rows);
    delegate->measureAhead(grid);
    delegate->m_fitting = true;
    grid->resizeColumnsToContents();
    delegate->m_fitting = false;
    measured.rows.reset();
    measured.ahead = {};
}

} // namespace Look
