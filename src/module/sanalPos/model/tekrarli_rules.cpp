#include "module/sanalPos/model/tekrarli_rules.h"

#include "core/i18n/lang.h"
#include "core/money/money.h"
#include "template/template.h"

#include <QRegularExpression>

namespace sanalPos::tekrarli {

using core::Lang;

namespace {

QColor blue()
{
    return QColor(0x1e, 0x88, 0xe5);
}
QColor grey()
{
    return QColor(0x9e, 0x9e, 0x9e);
}
QColor blueGrey()
{
    return QColor(0x60, 0x7d, 0x8b);
}

//! The table's text of a value it knows; the value as it came otherwise.
DurumGorunumu shown(const core::ValueKeys &table, const QString &status,
                    const QHash<QString, QColor> &colors, const QColor &other)
{
    const QString key = table.keyOf(status);
    if (key.isEmpty())
        return {status, other};
    return {Lang::txt(key), colors.value(status.toUpper(), other)};
}

QString moneyText(qint64 kurus)
{
    return QString::number(double(kurus) / 100.0, 'f', 2);
}

} // namespace

QString tutarMetni(const QJsonValue &amount, const QString &currency)
{
    const QString code = currency.trimmed().toUpper();
    const QString figure = tmpl::Template::toMoney(amount);
    if (code.isEmpty() || code == u"TRY" || code == u"TL")
        return figure + QStringLiteral(" ₺");
    return figure + u' ' + code;
}

const core::ValueKeys &listeDurumlari()
{
    static const core::ValueKeys table{
        QStringLiteral("sanalpos: recurring plan status"),
        {{QStringLiteral("ACTIVE"), QStringLiteral("aktif")},
         {QStringLiteral("PAUSED"), QStringLiteral("durduruldu")},
         {QStringLiteral("STOPPED"), QStringLiteral("durduruldu")},
         {QStringLiteral("COMPLETED"), QStringLiteral("tamamlandi")},
         {QStringLiteral("CANCELLED"), QStringLiteral("iptal_edildi")}}};
    return table;
}

DurumGorunumu listeDurumu(const QString &status)
{
    static const QHash<QString, QColor> colors{
        {QStringLiteral("ACTIVE"), tmpl::Template::colorGreen()},
        {QStringLiteral("PAUSED"), tmpl::Template::colorOrange()},
        {QStringLiteral("STOPPED"), tmpl::Template::colorRed()},
        {QStringLiteral("COMPLETED"), blue()},
        {QStringLiteral("CANCELLED"), tmpl::Template::colorRed()}};
    return shown(listeDurumlari(), status.isEmpty() ? QStringLiteral("ACTIVE") : status, colors,
                 grey());
}

const core::ValueKeys &detayDurumlari()
{
    static const core::ValueKeys table{QStringLiteral("sanalpos: recurring plan detail status"),
                                       {{QStringLiteral("ACTIVE"), QStringLiteral("aktif")},
                                        {QStringLiteral("PASSIVE"), QStringLiteral("pasif")},
                                        {QStringLiteral("CANCELLED"), QStringLiteral("iptal")}}};
    return table;
}

DurumGorunumu detayDurumu(const QString &status)
{
    static const QHash<QString, QColor> colors{
        {QStringLiteral("ACTIVE"), tmpl::Template::colorGreen()},
        {QStringLiteral("PASSIVE"), tmpl::Template::colorRed()},
        {QStringLiteral("CANCELLED"), tmpl::Template::colorRed()}};
    return shown(detayDurumlari(), status, colors, blueGrey());
}

const core::ValueKeys &odemeDurumlari()
{
    static const core::ValueKeys table{QStringLiteral("sanalpos: recurring charge status"),
                                       {{QStringLiteral("PENDING"), QStringLiteral("beklemede")},
                                        {QStringLiteral("SUCCESS"), QStringLiteral("basarili")},
                                        {QStringLiteral("COMPLETED"), QStringLiteral("basarili")},
                                        {QStringLiteral("PAID"), QStringLiteral("basarili")},
                                        {QStringLiteral("FAILED"), QStringLiteral("basarisiz")},
                                        {QStringLiteral("CANCELLED"), QStringLiteral("iptal")},
                                        {QStringLiteral("STOPPED"), QStringLiteral("durduruldu")}}};
    return table;
}

DurumGorunumu odemeDurumu(const QString &status)
{
    static const QHash<QString, QColor> colors{
        {QStringLiteral("PENDING"), tmpl::Template::colorOrange()},
        {QStringLiteral("SUCCESS"), tmpl::Template::colorGreen()},
        {QStringLiteral("COMPLETED"), tmpl::Template::colorGreen()},
        {QStringLiteral("PAID"), tmpl::Template::colorGreen()},
        {QStringLiteral("FAILED"), tmpl::Template::colorRed()},
        {QStringLiteral("CANCELLED"), tmpl::Template::colorRed()},
        {QStringLiteral("STOPPED"), tmpl::Template::colorRed()}};
    return shown(odemeDurumlari(), status, colors, blue());
}

const core::ValueKeys &odemeSistemleri()
{
    static const core::ValueKeys table{QStringLiteral("sanalpos: recurring payment system"),
                                       {{QStringLiteral("SANALPOS"), QStringLiteral("sanal_pos")}}};
    return table;
}

bool planIptal(const QString &status)
{
    const QString upper = status.trimmed().toUpper();
    return upper == QLatin1String("INACTIVE") || upper == QLatin1String("CANCELLED");
}

QString siklikMetni(const QString &frequency)
{
    if (frequency.trimmed().isEmpty())
        return QStringLiteral("-");
    static const QRegularExpression shape(QStringLiteral("^(\\d{1,18})([DMY])$"));
    const QRegularExpressionMatch match = shape.match(frequency.trimmed());
    if (!match.hasMatch())
        return frequency;
    const QString unit = match.captured(2);
    const QString key = unit == u'D'   ? QStringLiteral("gun")
                        : unit == u'Y' ? QStringLiteral("yil")
                                       : QStringLiteral("ay");
    return QString::number(match.captured(1).toLongLong()) + u' ' + Lang::txt(key);
}

std::optional<IcraSatiri> icraSatiri(const QString &status, const QString &executionDate)
{
    if (executionDate.isEmpty())
        return std::nullopt;
    IcraSatiri line;
    line.paid = status == QLatin1String("PAID");
    line.warning = status == QLatin1String("STOPPED");
    line.text = Lang::txt(line.paid ? QStringLiteral("gerceklesti") : QStringLiteral("denendi")) +
                QStringLiteral(": ") + executionDate;
    return line;
}

QString maskeliToken(const QString &token)
{
    if (token.size() <= 4)
        return QString(token.size(), u'*');
    return QString(token.size() - 4, u'*') + token.right(4);
}

DurumGorunumu bagliKartMarkasi(const QString &cardBin)
{
    const QChar first = cardBin.isEmpty() ? QChar() : cardBin.at(0);
    if (first == u'4')
        return {QStringLiteral("VISA"), QColor(0x1a, 0x1f, 0x71)};
    if (first == u'5')
        return {QStringLiteral("MASTERCARD"), QColor(0xeb, 0x00, 0x1b)};
    if (first == u'3')
        return {QStringLiteral("AMEX"), QColor(0x00, 0x6f, 0xcf)};
    if (first == u'9')
        return {QStringLiteral("TROY"), QColor(0xe3, 0x1e, 0x24)};
    return {QStringLiteral("CARD"), grey()};
}

QString sonKullanmaHatasi(const QString &expiry, const QDate &today)
{
    if (expiry.isEmpty())
        return QStringLiteral("son_kullanma_tarihi_zorunlu");
    static const QRegularExpression shape(QStringLiteral("^(\\d{2})/(\\d{2})$"));
    const QRegularExpressionMatch match = shape.match(expiry);
    if (!match.hasMatch())
        return QStringLiteral("tarih_format_hatasi");
    const int month = match.captured(1).toInt();
    const int year = 2000 + match.captured(2).toInt();
    if (month < 1 || month > 12)
        return QStringLiteral("gecersiz_ay");
    if (QDate(year, month, 1) < QDate(today.year(), today.month(), 1))
        return QStringLiteral("kartin_suresi_dolmus");
    return {};
}

QString epostaHatasi(const QString &email)
{
    if (email.isEmpty())
        return QStringLiteral("eposta_zorunlu");
    static const QRegularExpression shape(QStringLiteral("^[\\w.-]+@([\\w-]+\\.)+[\\w-]{2,4}$"));
    if (!shape.match(email).hasMatch())
        return QStringLiteral("gecerli_eposta_girin");
    return {};
}

std::variant<qint64, QString> tutarOku(const QString &text, bool aboveZero)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("bu_alan_zorunludur");
    const core::MoneyParse parsed = core::Money::parse(text.trimmed());
    if (!parsed.ok() || !parsed.value)
        return parsed.message().isEmpty() ? Lang::txt(QStringLiteral("gecersiz_tutar"))
                                          : parsed.message();
    const qint64 kurus = parsed.value->kurus();
    if (kurus < 0 || (aboveZero && kurus == 0))
        return Lang::txt(QStringLiteral("tutar_sifirdan_buyuk_olmali"));
    return kurus;
}

namespace {

std::optional<int> countOf(const QString &text)
{
    bool ok = false;
    const int count = text.trimmed().toInt(&ok);
    if (!ok || count < 1)
        return std::nullopt;
    return count;
}

void insertCard(core::OrderedJsonObject &body, const widget::card::CardEntry &card)
{
    core::OrderedJsonObject block;
    widget::card::insertCardKeys(block, card);
    for (const QString &key : block.keys()) {
        if (key != QLatin1String("CVV"))
            body.insert(key, block.value(key));
    }
}

} // namespace

std::variant<core::OrderedJsonObject, PlanHatasi> planGovdesi(const PlanGirdisi &girdi)
{
    using Alan = PlanHatasi::Alan;
    std::optional<qint64> first;
    if (!girdi.firstAmount.trimmed().isEmpty()) {
        const auto read = tutarOku(girdi.firstAmount, false);
        if (const QString *error = std::get_if<QString>(&read))
            return PlanHatasi{Alan::firstAmount, *error};
        first = std::get<qint64>(read);
    }
    const auto recurring = tutarOku(girdi.recurringAmount, true);
    if (const QString *error = std::get_if<QString>(&recurring))
        return PlanHatasi{Alan::recurringAmount, *error};
    const std::optional<int> count = countOf(girdi.recurrenceCount);
    if (!count)
        return PlanHatasi{Alan::recurrenceCount, Lang::txt(QStringLiteral("en_az_bir_olmali"))};
    const std::optional<int> every = countOf(girdi.frequencyCount);
    if (!every)
        return PlanHatasi{Alan::frequency, Lang::txt(QStringLiteral("en_az_bir_olmali"))};

    core::OrderedJsonObject body;
    insertCard(body, girdi.card);
    body.insert(QStringLiteral("CUSTOMER"), girdi.customerId);
    body.insert(QStringLiteral("CUSTOMERNAME"),
                girdi.customerName ? QJsonValue(*girdi.customerName) : QJsonValue());
    body.insert(QStringLiteral("CUSTOMEREMAIL"), girdi.email);
    body.insert(QStringLiteral("INSTANTPAYMENT"),
                girdi.instantPayment ? QStringLiteral("YES") : QStringLiteral("NO"));
    if (!girdi.phone.isEmpty())
        body.insert(QStringLiteral("CUSTOMERPHONE"), girdi.phone);
    body.insert(QStringLiteral("RECURRINGPLANCODE"), QString());
    if (first)
        body.insert(QStringLiteral("FIRSTAMOUNT"), moneyText(*first));
    body.insert(QStringLiteral("RECURRINGAMOUNT"), moneyText(std::get<qint64>(recurring)));
    body.insert(QStringLiteral("RECURRENCECOUNT"), QString::number(*count));
    body.insert(QStringLiteral("FREQUENCY"),
                QString(QString::number(*every) + girdi.frequencyUnit));
    if (girdi.startDate && girdi.startDate->isValid())
        body.insert(QStringLiteral("STARTDATE"),
                    girdi.startDate->toString(QStringLiteral("dd-MM-yyyy")));
    body.insert(QStringLiteral("SANALPOS"), girdi.sanalPosId);
    return body;
}

core::OrderedJsonObject kartEkleGovdesi(const widget::card::CardEntry &card)
{
    core::OrderedJsonObject body;
    insertCard(body, card);
    return body;
}

} // namespace sanalPos::tekrarli
