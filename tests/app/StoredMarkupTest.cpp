// Stored text that looks like markup never steers a window: every registered screen, opened with
// rows whose every text column holds markup naming a picture, lays its labels out as plain text,
// shows the markup as it stands and opens nothing it names; boxes, tool tips and graphs the same.
#include "ScreenOpening.h"
#include "support/Hostile.h"
#include "support/ZovekFixture.h"

#include "core/Schema.h"
#include "platform/Chart.h"
#include "shell/ClientMode.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {

// The longest markup a column of that width holds; the picture is the file "c" of the folder the
// program runs in (a relative name, so that it fits in narrow columns).
QString markupFor(int width, const QString& picture) {
    for (const QString& m : {u"<img src=%1>"_s.arg(picture), u"<b>%1</b>"_s.arg(picture), u"<br>"_s, u"<b>"_s})
        if (m.size() <= width)
            return m;
    return picture.left(width);
}

bool looksLikeMarkup(const QString& text) { return text.contains(u"<img src="_s) || text.contains(u"<b>"_s); }

class StoredMarkupTest : public ZovekFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        ClientMode::setHttpGetter([](const QUrl&, int, QString*) { return false; });
        m_previous = QDir::currentPath();
    }
    void TearDown() override {
        Screens::closeAll();
        m_window.reset();
        ClientMode::setHttpGetter({});
        QDir::setCurrent(m_previous);
        ZovekFixture::TearDown();
    }

    // One row in every table, every column filled: texts with markup, numbers 1, a date.
    void fillEveryTable(const QString& picture) {
        for (const TableDef* t : Schema::tables()) {
            QStringList columns, marks;
            QVariantList values;
            for (const ColumnDef& c : t->columns) {
                columns << c.name;
                marks << u"?"_s;
                switch (c.type) {
                case ColumnType::Varchar: values << markupFor(c.width, picture); break;
                case ColumnType::Integer:
                case ColumnType::Numeric: values << 1; break;
                case ColumnType::Date: values << QDate(2009, 1, 5); break;
                case ColumnType::Blob: values << (u"<p>"_s + markupFor(64, picture) + u"</p>"_s).toUtf8(); break;
                }
            }
            exec(u"DELETE FROM "_s + t->name);
            exec(u"INSERT INTO "_s + t->name + u" ("_s + columns.join(u',') + u") VALUES ("_s + marks.join(u',') +
                     u")"_s,
                 values);
        }
    }

    // Labels that would read markup, and those that show it as it stands.
    struct Seen {
        QStringList richLabels;
        int literal = 0;
    };
    static void look(QWidget* screen, const QString& className, Seen* seen) {
        screen->grab(); // lays out and paints every label
        for (QLabel* l : screen->findChildren<QLabel*>()) {
            if (l->textFormat() != Qt::PlainText && Qt::mightBeRichText(l->text()))
                seen->richLabels << className + u' ' + l->objectName() + u": "_s + l->text();
            if (l->isVisibleTo(screen) && looksLikeMarkup(l->text()))
                ++seen->literal;
        }
    }

    // Opens the class as the program does, looks at every page, then loads rows: a mode when the
    // screen has one, the markup typed into its inputs (codes that the rows hold).
    void walk(const QString& className, const QString& typed, Seen* seen) {
        if (Screens::kindOf(className) == Screens::WindowKind::Modal) {
            QTimer::singleShot(0, [&] {
                if (QWidget* modal = QApplication::activeModalWidget()) {
                    look(modal, className, seen);
                    modal->close();
                }
            });
            Screens::showOrCreate(className);
            return;
        }
        QPointer<QWidget> screen = ScreenOpening::open(*m_window, className);
        TestSupport::settle(); // what the screen shows once open is there
        if (!screen)
            return;
        for (QTabWidget* tabs : screen->findChildren<QTabWidget*>())
            for (int i = 0; screen && i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                look(screen, className, seen);
            }
        if (!screen)
            return;
        if (auto* update = screen->findChild<QAbstractButton*>(u"spUPDATE"_s); update && update->isEnabled())
            update->click();
        for (QLineEdit* e : screen ? screen->findChildren<QLineEdit*>() : QList<QLineEdit*>())
            if (screen && e->isVisibleTo(screen) && e->isEnabled() && !e->isReadOnly())
                e->setText(typed);
        TestSupport::settle(); // what the typed codes load is there
        if (screen)
            look(screen, className, seen);
        Screens::closeAll();
    }

    void walkEveryScreen(const QString& picture, Hostile::OpenCanary* canary) {
        fillEveryTable(picture);
        // A box a handler opens on its own is closed, so that no screen waits for an answer.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        closer.start(50);
        m_window = std::make_unique<TZOVEK_F>();
        m_window->showMaximized(); // the logo screen shows the company record's texts
        ASSERT_TRUE(TestSupport::settle());
        Seen seen;
        look(m_window.get(), u"TZOVEK_F"_s, &seen);
        // The logo screen shows the company record's rights notice as it stands.
        QWidget* logo = Screens::find(u"TLOGOForm"_s);
        ASSERT_NE(logo, nullptr);
        auto* notice = logo->findChild<QLabel*>(u"Label6"_s);
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->text(), markupFor(Schema::columnWidth(u"TF_EPM_PS"_s, u"COPYRI"_s), picture));
        EXPECT_EQ(notice->textFormat(), Qt::PlainText);
        const QStringList classes = Screens::registeredClasses();
        ASSERT_GT(classes.size(), 30);
        for (const QString& c : classes) {
            // A screen that read the named pipe or device would never come back from its walk.
            walk(c, markupFor(64, picture), &seen);
            Hostile::expectNothingOpened(canary, c);
        }
        EXPECT_TRUE(seen.richLabels.isEmpty()) << seen.richLabels.join(u"\n"_s).toStdString();
        // The markup reached labels, and they show it as it stands.
        EXPECT_GT(seen.literal, 0);
    }

    std::unique_ptr<TZOVEK_F> m_window;
    QString m_previous;
};

TEST_F(StoredMarkupTest, EveryScreenShowsStoredMarkupAsItStands) {
    Hostile::OpenCanary canary;
    canary.picture(u"c"_s);
    QDir::setCurrent(canary.dir());
    walkEveryScreen(u"c"_s, &canary);
}

// The same rows naming a pipe, and (below) an endless device, in a child process with a time and
// memory limit: a label that read them would hang or fill the child, never the run.
TEST_F(StoredMarkupTest, StoredMarkupNamingAPipeNeverHangs) {
    if (Hostile::ranInChild(600000))
        return;
    Hostile::OpenCanary canary;
    canary.pipe(u"p"_s);
    QDir::setCurrent(canary.dir());
    walkEveryScreen(u"p"_s, &canary);
}

TEST_F(StoredMarkupTest, StoredMarkupNamingADeviceNeverHangs) {
    if (Hostile::ranInChild(600000))
        return;
    QDir::setCurrent(u"/dev"_s);
    walkEveryScreen(u"zero"_s, nullptr);
}

// A box quoting a stored name or a database error, a tool tip and a graph's labels show markup
// as it stands and open nothing.
TEST_F(StoredMarkupTest, BoxesToolTipsAndGraphsShowMarkupAsItStands) {
    Hostile::OpenCanary canary;
    canary.picture(u"c"_s);
    QDir::setCurrent(canary.dir());
    const QString markup = u"<img src=c> 이름"_s;

    Dialogs::install(std::make_unique<Dialogs::GuiDialogs>());
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box->grab();
            shown = box->text();
            format = box->textFormat();
            box->close();
        }
    });
    Dialogs::error(u"데이터베이스 오류: "_s + markup);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_TRUE(shown.contains(markup));

    QWidget window;
    window.show();
    QToolTip::showText(QPoint(10, 10), markup, &window);
    QLabel* tip = nullptr;
    for (QWidget* w : QApplication::allWidgets())
        if (w->inherits("QTipLabel"))
            tip = static_cast<QLabel*>(w);
    ASSERT_NE(tip, nullptr) << QToolTip::isVisible();
    tip->grab();
    EXPECT_EQ(tip->textFormat(), Qt::PlainText);
    QToolTip::hideText();

    ChartData chart;
    chart.resize(1, 2);
    chart.titles[ChartData::TopTitle] = markup;
    chart.titles[ChartData::BottomTitle] = markup;
    chart.pointLabels = {markup, u"<b>c</b>"_s};
    chart.seriesNames = {markup};
    EXPECT_FALSE(chart.toImage(QSize(400, 300)).isNull());

    Hostile::expectNothingOpened(&canary, u"boxes, tool tips and graphs"_s);
}

} // namespace
