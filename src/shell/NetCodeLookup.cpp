#include "shell/NetCodeLookup.h"
#include "common/Screens.h"
#include "core/DM.h"
#include "platform/Dialogs.h"
#include "shell/InputHelpers.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const Screens::Registrar<TNET_CODE_F> registrar(Screens::WindowKind::StayOnTop, Screens::Closing::Hide);
}

TNET_CODE_F::TNET_CODE_F() : QDialog(nullptr, Qt::Window | Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("네트워크 부서(회사) 정보 검색 프로그램"));
    auto* box = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("검색할 부서(회사)"), this));
    ED_SEARCH = InputHelpers::edit(this, "ED_SEARCH", 50);
    row->addWidget(ED_SEARCH);
    QPushButton* search = InputHelpers::button(this, "BTN_OK", QStringLiteral("검색"));
    QPushButton* close = InputHelpers::button(this, "BitBtn1", QStringLiteral("종료"));
    QPushButton* insert = InputHelpers::button(this, "BTN_INSERT", QStringLiteral("입력"));
    row->addWidget(search);
    row->addWidget(close);
    row->addWidget(insert);
    box->addLayout(row);
    box->addWidget(new QLabel(QStringLiteral("※. 검색할 부서(회사)명을 입력후 검색 버튼을 눌러주세요."), this));
    list = new QSqlQueryModel(this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(list);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    box->addWidget(DBGrid1);
    box->addWidget(new QLabel(QStringLiteral("※. 검색된 부서(회사)를 선택한후 입력 버튼을 눌러주세요."), this));
    connect(search, &QPushButton::clicked, this, [this] { BTN_OKClick(); });
    connect(close, &QPushButton::clicked, this, [this] { hide(); });
    connect(insert, &QPushButton::clicked, this, [this] { BTN_INSERTClick(); });
    connect(ED_SEARCH, &QLineEdit::textChanged, this, [this] { BTN_OKClick(); });
    resize(700, 340);
    BTN_OKClick();
}

TNET_CODE_F* TNET_CODE_F::open(int slot) {
    auto* d = qobject_cast<TNET_CODE_F*>(Screens::showOrCreate(QStringLiteral("TNET_CODE_F")));
    if (d)
        d->CallerSlot = slot;
    return d;
}

void TNET_CODE_F::BTN_OKClick() {
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q,
                       QStringLiteral("SELECT NET_CODE, COMP_NM, WIRNET, FOLDER_NM FROM TF_NETWORK "
                                      "WHERE COMP_NM LIKE ? ORDER BY NET_CODE"),
                       {QStringLiteral("%") + ED_SEARCH->text().trimmed() + QStringLiteral("%")})) {
        list->clear();
        Dialogs::message(QStringLiteral("네트워크 부서(회사) 정보 테이블 생성도중 에러발생!!!"), QStringLiteral("오류"),
                         Dialogs::Icon::Information);
        return;
    }
    list->setQuery(std::move(q));
    const QStringList titles{QStringLiteral("네트워크코드"), QStringLiteral("네트워크 부서(회사)"),
                             QStringLiteral("네트워크 경로"), QStringLiteral("네트워크 공유폴더")};
    for (int i = 0; i < titles.size(); ++i)
        list->setHeaderData(i, Qt::Horizontal, titles.at(i));
    if (list->rowCount() > 0)
        DBGrid1->selectRow(0);
}

void TNET_CODE_F::BTN_INSERTClick() {
    static const char* const slotEdits[3] = {"ED_NET_CODE", "Ed_QNET_CODE", "ED_PNET_CODE"};
    const QModelIndex cur = DBGrid1->currentIndex();
    QWidget* screen = Screens::find(QStringLiteral("TWirnet_F"));
    if (screen && cur.isValid() && CallerSlot >= 0 && CallerSlot < 3)
        if (auto* e = screen->findChild<QLineEdit*>(QString::fromLatin1(slotEdits[CallerSlot])))
            e->setText(list->index(cur.row(), 0).data().toString());
    ED_SEARCH->setFocus();
    hide();
}
