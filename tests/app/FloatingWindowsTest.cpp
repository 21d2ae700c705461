// The floating windows (the document stores, the attachment loader, the about box, the operator
// screen's own login) close with Escape and stay above the program's window only, not above
// every later screen or other program.
#include "ScreenOpening.h"

#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using FloatingWindows = ScreenOpening::ProgramFixture;

TEST_F(FloatingWindows, CloseWithEscapeAndStayAboveTheirOwnScreenOnly) {
    for (const QString& name : {u"TBSEFILE_F"_s, u"TF5025_FILE"_s, u"TAboutBox"_s, u"TPASS1Form"_s}) {
        // Closing may delete the window: hold it by a guarded pointer.
        QPointer<QWidget> w = ScreenOpening::open(*m_window, name);
        ASSERT_FALSE(w.isNull()) << name.toStdString();
        TestSupport::processEvents();
        EXPECT_TRUE(w->isVisible()) << name.toStdString();
        EXPECT_FALSE(w->windowFlags() & Qt::WindowStaysOnTopHint) << name.toStdString();
        EXPECT_EQ(w->parentWidget(), m_window.get()) << name.toStdString();
        QWidget* focus = w->focusWidget() ? w->focusWidget() : w.data();
        QTest::keyClick(focus, Qt::Key_Escape);
        TestSupport::processEvents();
        EXPECT_FALSE(w && w->isVisible()) << name.toStdString();
    }
}

} // namespace
