#include "platform/StrictReading.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace Strict {

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool allDigits(QStringView s) {
    for (QChar c : s)
        if (!isDigit(c))
            return false;
    return true;
}

// Adds one in the last place of a digit string ("199" -> "200", "99" -> "100").
QString addOne(QString digits) {
    int i = int(digits.size()) - 1;
    while (i >= 0 && digits[i] == u'9')
        digits[i--] = u'0';
    if (i < 0)
        digits.prepend(u'1');
    else
        digits[i] = QChar(digits[i].unicode() + 1);
    return digits;
}

} // namespace

Number readNumber(const QString& text, const NumberRule& rule) {
    Number out;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return out;
    out.fault = Fault::NotNumber;
    const bool negative = t.startsWith(u'-');
    const QStringView body = QStringView(t).mid(negative ? 1 : 0);
    const qsizetype point = body.indexOf(u'.');
    const QStringView wholePart = point < 0 ? body : body.left(point);
    const QStringView fracPart = point < 0 ? QStringView() : body.mid(point + 1);
    if ((wholePart.isEmpty() && fracPart.isEmpty()) || !allDigits(fracPart))
        return out;
    QString whole;
    if (wholePart.contains(u',')) {
        for (QChar c : wholePart)
            if (!isDigit(c) && c != u',')
                return out;
        static const QRegularExpression grouped(u"^[0-9]{1,3}(,[0-9]{3})+$"_s);
        if (!grouped.match(wholePart).hasMatch()) {
            out.fault = Fault::Grouping;
            return out;
        }
        whole = wholePart.toString().remove(u',');
    } else {
        if (!allDigits(wholePart))
            return out;
        whole = wholePart.toString();
    }
    QString frac = fracPart.toString();
    while (whole.startsWith(u'0'))
        whole.remove(0, 1);
    while (frac.endsWith(u'0'))
        frac.chop(1);
    if (frac.size() > rule.decimals) {
        if (!rule.round) {
            out.fault = rule.decimals == 0 ? Fault::Fraction : Fault::TooManyDecimals;
            return out;
        }
        const bool up = frac.at(rule.decimals) >= u'5';
        QString kept = whole + frac.left(rule.decimals);
        if (up)
            kept = addOne(kept.isEmpty() ? u"0"_s : kept);
        whole = kept.left(kept.size() - rule.decimals);
        frac = kept.right(rule.decimals);
        while (whole.startsWith(u'0'))
            whole.remove(0, 1);
        while (frac.endsWith(u'0'))
            frac.chop(1);
    }
    if (rule.int32) {
        // Ten digits at most, and no more than 2147483647 (2147483648 below zero).
        const QString most = negative ? u"2147483648"_s : u"2147483647"_s;
        if (whole.size() > most.size() || (whole.size() == most.size() && whole > most)) {
            out.fault = Fault::OutOfRange;
            return out;
        }
    }
    if (whole.size() > rule.wholeDigits) {
        out.fault = Fault::TooLarge;
        return out;
    }
    const bool isZero = whole.isEmpty() && frac.isEmpty();
    if (isZero && !rule.zero) {
        out.fault = Fault::Zero;
        return out;
    }
    if (negative && !isZero && !rule.negative) {
        out.fault = Fault::Negative;
        return out;
    }
    out.text = (negative && !isZero ? u"-"_s : QString()) + (whole.isEmpty() ? u"0"_s : whole) +
               (frac.isEmpty() ? QString() : u'.' + frac);
    out.fault = Fault::None;
    return out;
}

QDate readDate(const QString& text, Fault* fault, DateForm form) {
    Fault f = Fault::None;
    QDate day;
    const QString t = text.trimmed();
    QString rest = t;
    rest.remove(u'-').remove(u' ');
    if (rest.isEmpty()) {
        f = Fault::Blank;
    } else {
        QString d = t;
        if (form == DateForm::Sheet)
            d = t.section(u' ', 0, 0); // a time of day after the date is no part of the day
        static const QRegularExpression dashed(u"^(-?[0-9]+)-([0-9]{2})-([0-9]{2})$"_s);
        static const QRegularExpression sheet(u"^(-?[0-9]+)([-/.])([0-9]{1,2})\\2([0-9]{1,2})$"_s);
        static const QRegularExpression packed(u"^([0-9]{4})([0-9]{2})([0-9]{2})$"_s);
        QRegularExpressionMatch m = dashed.match(d);
        int y = 0, mo = 0, dd = 0;
        QString year;
        if (m.hasMatch()) {
            year = m.captured(1);
            mo = m.captured(2).toInt();
            dd = m.captured(3).toInt();
        } else if (form == DateForm::Sheet && (m = sheet.match(d)).hasMatch()) {
            year = m.captured(1);
            mo = m.captured(3).toInt();
            dd = m.captured(4).toInt();
        } else if (form == DateForm::Sheet && (m = packed.match(d)).hasMatch()) {
            year = m.captured(1);
            mo = m.captured(2).toInt();
            dd = m.captured(3).toInt();
        }
        if (year.isEmpty()) {
            // The literals of a date edit with some positions still blank.
            static const QRegularExpression partly(u"^[0-9 ]{4}-[0-9 ]{2}-[0-9 ]{2}$"_s);
            f = form == DateForm::Dashed && partly.match(text).hasMatch() ? Fault::HalfTyped : Fault::NotDate;
        } else if (year.size() != 4 || (y = year.toInt()) < 1) {
            f = Fault::YearRange;
        } else {
            day = QDate(y, mo, dd);
            if (!day.isValid())
                f = Fault::NotDate;
        }
    }
    if (fault)
        *fault = f;
    return f == Fault::None ? day : QDate();
}

QTime readTime(const QString& text, Fault* fault, bool seconds) {
    Fault f = Fault::None;
    QTime at;
    QString rest = text;
    rest.remove(u':').remove(u' ');
    if (rest.isEmpty()) {
        f = Fault::Blank;
    } else {
        static const QRegularExpression minutes(u"^([0-9]{2}):([0-9]{2})$"_s);
        static const QRegularExpression withSeconds(u"^([0-9]{2}):([0-9]{2}):([0-9]{2})$"_s);
        const QString t = text.trimmed();
        const QRegularExpressionMatch m = (seconds ? withSeconds : minutes).match(t);
        if (!m.hasMatch()) {
            static const QRegularExpression partly(u"^[0-9 ]{0,2}(:[0-9 ]{0,2}){1,2}$"_s);
            f = partly.match(text).hasMatch() || allDigits(rest) ? Fault::HalfTyped : Fault::NotTime;
        } else {
            at = QTime(m.captured(1).toInt(), m.captured(2).toInt(), seconds ? m.captured(3).toInt() : 0);
            if (!at.isValid())
                f = Fault::NotTime;
        }
    }
    if (fault)
        *fault = f;
    return f == Fault::None ? at : QTime();
}

int characters(QStringView text) {
    int n = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++n)
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    return n;
}

QString faultText(Fault fault, const NumberRule& rule) {
    switch (fault) {
    case Fault::None:
        return {};
    case Fault::Blank:
        return u"값이 없습니다"_s;
    case Fault::NotNumber:
        return u"숫자가 아닙니다"_s;
    case Fault::Grouping:
        return u"천 단위 쉼표(,)의 자리가 맞지 않습니다"_s;
    case Fault::Fraction:
        return u"소수는 넣을 수 없습니다"_s;
    case Fault::TooManyDecimals:
        return u"소수 %1자리까지 넣을 수 있습니다"_s.arg(rule.decimals);
    case Fault::TooLarge:
        return u"정수부는 %1자리까지 넣을 수 있습니다"_s.arg(rule.wholeDigits);
    case Fault::OutOfRange:
        return u"-2,147,483,648부터 2,147,483,647까지 넣을 수 있습니다"_s;
    case Fault::Negative:
        return u"음수는 넣을 수 없습니다"_s;
    case Fault::Zero:
        return u"0은 넣을 수 없습니다"_s;
    case Fault::NotDate:
        return u"날짜가 아닙니다"_s;
    case Fault::YearRange:
        return u"연도는 0001년부터 9999년까지 넣을 수 있습니다"_s;
    case Fault::NotTime:
        return u"시간이 아닙니다"_s;
    case Fault::HalfTyped:
        return u"끝까지 입력되지 않았습니다"_s;
    }
    return {};
}

} // namespace Strict
