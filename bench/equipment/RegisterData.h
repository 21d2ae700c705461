#pragma once
// The equipment register of the equipment benchmarks: 1,000 pieces of equipment EQ-0000 ..
// EQ-0999 of department P1, and one photo of about 500 KB for the code given.
#include "core/DM.h"
#include "platform/Jpeg.h"

#include <QImage>
#include <QRandomGenerator>
#include <QSqlQuery>

// Fills the register; the photo's bytes.
inline QByteArray FillEquipmentRegister(TDM& dm, const QString& photoCode) {
    // A noisy picture compresses badly: about 500 KB at this size.
    QImage image(1000, 700, QImage::Format_RGB888);
    QRandomGenerator random(29);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(int(random.bounded(256)), (x + y) % 256, int(random.bounded(64))));
    QByteArray photo;
    for (int quality = 40; quality <= 100 && photo.size() < 450000; quality += 5)
        photo = Jpeg::encode(image, {quality});
    Transaction t;
    QSqlQuery q = dm.newQuery();
    dm.ExecQuery(q, QStringLiteral("INSERT INTO TF_PART (PART_CD, PART_NM) VALUES ('P1', '시설팀')"));
    q.prepare(QStringLiteral("INSERT INTO TF_EQM_STD (FEQ_CODE, FEQ_NM, FEQ_DV, PART_CD, FEQ_QTY, FEQ_STD) "
                             "VALUES (?, ?, '공조', 'P1', 1, ?)"));
    for (int i = 0; i < 1000; ++i) {
        q.addBindValue(QStringLiteral("EQ-%1").arg(i, 4, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("장비 %1").arg(i));
        q.addBindValue(QStringLiteral("제원 %1").arg(i));
        q.exec();
    }
    q.prepare(QStringLiteral("INSERT INTO TF_EQSTD_IMG (EQIMG_CD, EQIMG_NM, EQIMG) VALUES (?, ?, ?)"));
    q.addBindValue(photoCode);
    q.addBindValue(QStringLiteral("장비 500"));
    q.addBindValue(photo);
    q.exec();
    t.commit();
    return photo;
}
