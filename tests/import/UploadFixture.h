#pragma once
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "import/ScheduledUploader.h"
#include "import/UploadModel.h"
#include "import/UploaderScreen.h"
#include "support/ScreenTesting.h"
#include "support/SheetFiles.h"
#include "support/ZovekFixture.h"

#include <QDir>

#include <ostream>

// Boxes, log lines and cells print as their texts when an assertion on them fails.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(u" | ").toStdString() << ']'; }

// An uploader opened on a fresh database, with workbooks made in the test's folder.
// A workbook kept beside the tests.
inline QString fixture(const QString& name) { return QStringLiteral(ZOVEK_IMPORT_FIXTURES "/") + name; }

// An empty cell in a workbook's row.
inline const QVariant none;

class UploadFixture : public ZovekFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        Session::writeOperatorId(QStringLiteral("OPER1"));
    }
    void TearDown() override {
        Screens::closeAll();
        ZovekFixture::TearDown();
    }
    // The answers the next boxes get, in order.
    void answer(std::initializer_list<int> answers) {
        dialogs().answers.clear();
        for (int a : answers)
            dialogs().answers.enqueue(a);
    }
    // Loads a workbook through a member as a user does (a scheduled one by its manual import)
    // and saves it; whether the rows were saved.
    bool load(UploaderScreen* s, const QString& path) {
        if (auto* scheduled = qobject_cast<ScheduledUploader*>(s)) {
            scheduled->manual->setChecked(true);
            dialogs().fileAnswers.enqueue(path);
            answer({Dialogs::Ok, Dialogs::Yes, Dialogs::Ok});
            scheduled->BtnExcelClick();
            return dialogs().texts().contains(scheduled->decl().boxes.saved);
        }
        if (!s->ImportSheetToGrid(path))
            return false;
        answer({Dialogs::Yes, Dialogs::Ok});
        return s->SaveGridRows();
    }
    // Lets the events run until the probe of the screen's first show has run.
    static void probed(UploaderScreen* s) {
        EXPECT_TRUE(TestSupport::eventsUntil([s] { return !s->probePending(); }));
    }
    template <class T> T* open() {
        auto* s = Screens::showOrCreate<T>();
        EXPECT_NE(s, nullptr);
        return s;
    }
    // A workbook of one sheet: a title row of its own, then the rows.
    QString book(const QString& name, const SheetFiles::Rows& rows,
                 const QVariantList& titles = {QStringLiteral("x")}) {
        const QString path = QDir(programDir()).filePath(name);
        SheetFiles::Rows all{titles};
        all += rows;
        EXPECT_TRUE(SheetFiles::write(path, {{QStringLiteral("Sheet1"), all}})) << name.toStdString();
        return path;
    }
};
