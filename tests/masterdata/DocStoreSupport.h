#pragma once
#include "common/base/MaskEdit.h"
#include "masterdata/DocStores.h"
#include "support/ZovekFixture.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include "common/base/ShownList.h"
#include <QTableWidget>
#include <QTest>

// A store on 2026-12-12 for department PART-3, and files on disk to store.
class DocStoreFixture : public ZovekFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        exec("INSERT INTO TF_PART (PART_CD, PART_NM) VALUES ('PART-3', '시설팀')");
        exec("INSERT INTO TF_PART (PART_CD, PART_NM) VALUES ('PART-12', '전기팀')");
        QDir(programDir()).mkpath("src");
    }

    // Writes a file into the source folder and returns its path.
    QString sourceFile(const QString& name, const QByteArray& bytes = "data") {
        const QString path = QDir(programDir()).filePath("src/" + name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    static void setDay(DocStoreScreen& s, const QString& date, const QString& part, int tab = 0) {
        s.dateEdit(tab)->setMaskText(date);
        s.masterEdit(tab)->setText(part);
    }

    static void click(QWidget& screen, const char* button) {
        auto* b = screen.findChild<QPushButton*>(button);
        ASSERT_NE(b, nullptr) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Stores a file through "저장": the open dialog answers with the path, the question with Yes.
    void storeThroughDialog(DocStoreScreen& s, const QString& path) {
        dialogs().fileAnswers.enqueue(path);
        dialogs().answers.enqueue(Dialogs::Yes);
        click(s, "Btn_Save");
    }

    static QStringList listedNames(const DocStoreScreen& s) {
        QStringList out;
        for (int r = 0; r < s.fileList()->rowCount(); ++r)
            if (auto* it = s.fileList()->item(r, 2))
                out << it->text();
        return out;
    }
};
