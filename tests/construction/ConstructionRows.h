#pragma once
#include "../masterdata/Typing.h"
#include "common/output/ListOutput.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "platform/Excel.h"
#include "platform/Sound.h"
#include "support/ScreenTesting.h"
#include "support/ZovekFixture.h"

#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQueryModel>
#include <QTableView>

// Contractors, work types, works and payments as the construction screens find them, with the
// operator stamped and the beep recorded.
class ConstructionFixture : public ZovekFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        auto sound = std::make_unique<Sound::RecordingSound>();
        m_sound = sound.get();
        Sound::install(std::move(sound));
        Session::writeOperatorId(QStringLiteral("OPER1"));
    }
    void TearDown() override {
        Screens::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Sound::install(nullptr);
        ZovekFixture::TearDown();
    }
    void addCustomer(const QString& code, const QString& name) {
        exec(QStringLiteral("INSERT INTO TF_CUSTOM (CUST_CD, CUST_NM) VALUES (?, ?)"), {code, name});
    }
    // The two contractors most cases need.
    void addContractors() {
        addCustomer(QStringLiteral("C1"), QStringLiteral("한빛건설"));
        addCustomer(QStringLiteral("C2"), QStringLiteral("대한설비"));
    }
    void addType(const QString& code, const QString& name, const QString& remark = {}) {
        exec(QStringLiteral("INSERT INTO TF_CSTMNG_TY (MNG_CODE, MNG_NM, ETC_USE) VALUES (?, ?, ?)"), {code, name, remark});
    }
    void addWork(const QString& code, const QString& name, const QString& cust, const QString& rsAmt = QStringLiteral("0"),
                 const QString& inDate = {}, const QString& outDate = {}) {
        exec(QStringLiteral("INSERT INTO TF_CST_MNGMT (CST_CODE, CST_NM, CUST_CD, RS_AMT, IN_DATE, OUT_DATE) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
             {code, name, cust, rsAmt, inDate, outDate});
    }
    // A payment of a work: cash, note, other and tax paid, the running total and contract date.
    void addPayment(const QString& work, int number, const QStringList& paid, const QString& total = QStringLiteral("0"),
                    const QString& contract = {}) {
        exec(QStringLiteral("INSERT INTO TF_RES_APPR (CST_CODE, APPR_NO, CST_NM, CUST_CD, CNT_DATE, CAS_AMT, PRY_AMT, "
                            "OTH_AMT, TAX_AMT, TOTAL_AMT) SELECT CST_CODE, ?, CST_NM, CUST_CD, ?, ?, ?, ?, ?, ? "
                            "FROM TF_CST_MNGMT WHERE CST_CODE = ?"),
             {number, contract, amount(paid, 0), amount(paid, 1), amount(paid, 2), amount(paid, 3), total, work});
    }
    static QString amount(const QStringList& paid, int i) {
        return paid.value(i).isEmpty() ? QStringLiteral("0") : paid.value(i);
    }
    template <class T> T* open() {
        auto* s = Screens::showOrCreate<T>();
        EXPECT_NE(s, nullptr);
        return s;
    }
    bool enabled(const QWidget* s, const QString& button) {
        return ScreenTesting::child<QAbstractButton>(s, button)->isEnabled();
    }
    QString lastText() { return dialogs().messages().isEmpty() ? QString() : dialogs().messages().last().text; }
    QString lastCaption() { return dialogs().messages().isEmpty() ? QString() : dialogs().messages().last().caption; }
    // The query tab's filters (the work's code first: it fills the other two), its sort, then 확인.
    static void query(QWidget* s, const QString& code, const QString& cust, const QString& name, int item, int type) {
        using ScreenTesting::fill;
        fill(s, {{QStringLiteral("ED_QCST_CODE"), code}});
        fill(s, {{QStringLiteral("ED_QCUST_CD"), cust}, {QStringLiteral("ED_QCST_NM"), name}});
        ScreenTesting::setRadio(s, QStringLiteral("Rg_SortItem"), item);
        ScreenTesting::setRadio(s, QStringLiteral("Rg_SortType"), type);
        ScreenTesting::click(s, QStringLiteral("BtnOK"));
    }
    // Double-clicks a row of the register grid as the user does.
    void doubleClickRow(QWidget* s, int row) {
        auto* grid = ScreenTesting::child<QTableView>(s, QStringLiteral("DBGrid1"));
        grid->setCurrentIndex(grid->model()->index(row, 0));
        emit grid->doubleClicked(grid->model()->index(row, 0));
    }

    // A PDF's text without any white space, lines run together.
    static QString flatPdf(const QString& pdf) { return ScreenTesting::pdfWords(pdf).remove(QRegularExpression(QStringLiteral("\\s"))); }

    // The one workbook an export wrote under ZkExcel, read back (empty after a failure).
    Excel::SheetData writtenSheet() {
        Excel::SheetData sheet;
        const QStringList files = QDir(programDir() + QStringLiteral("/ZkExcel")).entryList(QDir::Files);
        if (files.size() != 1)
            ADD_FAILURE() << files.size() << " workbooks; boxes: " << dialogs().texts().join('|').toStdString();
        else if (!Excel::readSheet(programDir() + QStringLiteral("/ZkExcel/") + files.first(), &sheet))
            ADD_FAILURE() << "unreadable workbook";
        return sheet;
    }
    // The texts a report's bands of one kind print, page after page.
    static QStringList bandTexts(const Report::Layout& layout, Report::BandKind kind) {
        QStringList out;
        for (const Report::Page& page : layout.pages)
            for (const Report::Placed& p : page.items)
                if (p.band == kind && !p.item.text.isEmpty())
                    out << p.item.text;
        return out;
    }

    Sound::RecordingSound* m_sound = nullptr;
};
