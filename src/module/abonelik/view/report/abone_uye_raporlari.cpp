/*
 * Serves five member reports with one class, where UyeRaporu picks the columns, keys, printout,
 * filters and request. The constructor sets the columns, model, printout and first choices, then
 * mounts the page. For the active, passive and running-low reports without a fixed package,
 * sOnStart loads the package checklist and the drop-downs keep their choices in members, which
 * sOnQuery reads. A changed choice goes through refilter, which rebuilds the page with new
 * controls. The two dated reports have no such filters and need both ends of a period.
 */
#include "module/abonelik/view/report/abone_uye_raporlari.h"

#include "core/i18n/lang.h"
#include "module/abonelik/abonelik_constants.h"
#include "module/abonelik/model/report_texts.h"
#include "report/filter/core_report_filters_widget.h"
#include "report/model/value_text.h"
#include "shell/option_list_failure.h"
#include "widget/dropdown/s_drop_down.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

namespace abonelik {

using core::Lang;
using rapor::Column;
using report::CellView;
using report::TableSize;

namespace {

const QString kUrDay = QStringLiteral("dd-MM-yyyy");

QString urText(const QJsonObject &row, const char *key)
{
    return report::valueText(row.value(QLatin1String(key)));
}

QString urDate(const QJsonObject &row, const char *key)
{
    return report::dateOrEmpty(row.value(QLatin1String(key)), kUrDay);
}

// The sessions left of a session package, " - " for any other.
QString urSessions(const QJsonObject &row)
{
    // A package with sessions and a creditCount of 8 gives "8"; a time package gives " - " even if
    // the row carries a count.
    return row.value(QStringLiteral("isCreditable")).toBool(false) ? urText(row, "creditCount")
                                                                   : QStringLiteral(" - ");
}

// Fixes what the columns here have in common: a translated, bold header. The header is translated
// once, when the column list is built.
Column urColumn(const char *header, TableSize wide, TableSize narrow,
                std::function<CellView(const QJsonObject &)> cell, bool centred = false)
{
    return {Lang::txt(QString::fromLatin1(header)), centred, true, wide, narrow, std::move(cell)};
}

Column urPlain(const char *header, const char *key, TableSize wide, TableSize narrow,
               bool centred = false)
{
    // The lambda stores the pointer, not the characters, so key must be a string literal. The same
    // holds for urDay and urLink.
    return urColumn(
        header, wide, narrow,
        [key, centred](const QJsonObject &row) {
            return rapor::textCell(urText(row, key), centred);
        },
        centred);
}

Column urDay(const char *header, const char *key)
{
    return urColumn(
        header, TableSize(120), TableSize(120),
        [key](const QJsonObject &row) { return rapor::textCell(urDate(row, key), true); }, true);
}

// The id key differs between reports, "objectId" for the passive members and "userId" for the
// others, and must match the key press reads, so that blue names are the ones that open.
Column urLink(const char *idKey)
{
    return urColumn("abone", TableSize(0, 200), TableSize(200), [idKey](const QJsonObject &row) {
        return rapor::linkCell(urText(row, "nameSurname"),
                               !row.value(QLatin1String(idKey)).toString().isEmpty());
    });
}

Column urPhone(TableSize wide, TableSize narrow, int pixelSize = 0)
{
    return urColumn("gsmNo", wide, narrow, [pixelSize](const QJsonObject &row) {
        CellView view = rapor::textCell(urText(row, "gsmNo"));
        // Overrides the direction textCell worked out: a phone number reads from left to right in
        // any window, and its leading plus sign must not change sides.
        view.leftToRight = true;
        view.pixelSize = pixelSize;
        return view;
    });
}

Column urAvatar(bool withGender)
{
    Column column = urColumn(
        " ", TableSize(120), TableSize(120),
        [withGender](const QJsonObject &row) {
            // Without withGender the row's "isWoman" is not read and the avatar is drawn with the
            // flag false.
            return rapor::avatarCell(urText(row, "nameSurname"), urText(row, "avatarUrl"),
                                     withGender &&
                                         row.value(QStringLiteral("isWoman")).toBool(false));
        },
        true);
    // Replaces the translated header by a plain blank, so the column stays without a title
    // whatever the translation lookup gives for " ".
    column.header = QStringLiteral(" ");
    return column;
}

// The position of urLink in each list must agree with memberColumn: 1 for the passive and
// running-low reports, 2 for the other three, where the avatar stands before it. A column added in
// front of the link breaks the tap unless memberColumn changes too.
QList<Column> urColumns(UyeRaporu kind)
{
    // There is no default branch, so a compiler with switch warnings on points out a kind added to
    // the enum but not handled here. The empty list below serves values outside the enum.
    switch (kind) {
    case UyeRaporu::aktifler:
        return {urPlain("sube", "sube", TableSize(75), TableSize(75)), urAvatar(true),
                urLink("userId"), urPhone(TableSize(150), TableSize(200)),
                urPlain("vatandaslikNo", "vatandaslikNo", TableSize(120), TableSize(200)),
                urColumn("dogum_gunu", TableSize(120), TableSize(120),
                         [](const QJsonObject &row) {
                             return rapor::textCell(urDate(row, "birthday"));
                         }),
                urPlain("son_bitecek_paket", "lastPacketName", TableSize(0, 200), TableSize(200)),
                urDay("bitis_tarih", "lastExpiryDate"),
                urPlain("kalan_gun", "remainingDays", TableSize(120), TableSize(120), true),
                // The count whatever the package's kind; the printout tells them apart.
                urPlain("kalan_seans", "creditCount", TableSize(120), TableSize(120), true)};
    case UyeRaporu::pasifler:
        return {urPlain("sube", "sube", TableSize(120), TableSize(120)),
                urLink("objectId"),
                urPhone(TableSize(150), TableSize(150)),
                urPlain("son_paket", "lastPacketName", TableSize(0, 200), TableSize(200)),
                urDay("son_paket_bitis_tarih", "lastExpiryDate"),
                urPlain("gecen_gun", "daysSinceLastExpiry", TableSize(120), TableSize(120), true)};
    case UyeRaporu::azalanlar:
        // Unlike the active members' list, this one shows the sessions through urSessions, so a
        // time package has " - " instead of a count.
        return {urPlain("sube", "sube", TableSize(120), TableSize(120)),
                urLink("userId"),
                urPhone(TableSize(140), TableSize(140), 12),
                urPlain("paket", "paketadi", TableSize(0, 200), TableSize(200)),
                urDay("baslama_tarih", "startDate"),
                urDay("bitis_tarih", "expiryDate"),
                urColumn(
                    "kalan_seans", TableSize(120), TableSize(120),
                    [](const QJsonObject &row) { return rapor::textCell(urSessions(row), true); },
                    true),
                urPlain("kalan_gun", "remainingDays", TableSize(120), TableSize(120), true)};
    // Both dated reports show the same columns; their difference lies in the request and in the
    // date choice.
    case UyeRaporu::yeniKayitlar:
    case UyeRaporu::paketYenilemeleri:
        return {urPlain("sube", "branchname", TableSize(75), TableSize(75)),
                urAvatar(false),
                urLink("userId"),
                urPhone(TableSize(150), TableSize(150)),
                urPlain("paket", "packName", TableSize(0, 200), TableSize(200)),
                urDay("baslama_tarih", "startDate"),
                urDay("bitis_tarih", "expiryDate"),
                urPlain("gun", "packExpiryDuration", TableSize(120), TableSize(120), true),
                urPlain("seans", "creditCount", TableSize(120), TableSize(120), true)};
    }
    return {};
}

struct UrLayout
{
    const char *reportKey;
    const char *printKey;
    const char *permission;
};

// reportKey names the page and its title, printKey the printout. The permission is the part after
// the module name, which sAuthorities puts in front. A null printKey belongs to the kinds for
// which urSetPrinter sets no printout.
UrLayout urLayout(UyeRaporu kind)
{
    switch (kind) {
    case UyeRaporu::aktifler:
        return {"aktifler", "aktif_abonelikler", "st_aktif_liste"};
    case UyeRaporu::pasifler:
        return {"pasif_abonelikler", "pasif_abonelikler", "st_pasif_liste"};
    case UyeRaporu::azalanlar:
        return {"azalan_abonelikler", "azalan_abonelikler", "st_azalan_liste"};
    case UyeRaporu::yeniKayitlar:
        return {"yeni_kayitlar", nullptr, "paketYeniKayitlar"};
    case UyeRaporu::paketYenilemeleri:
        return {"paket_yenilemeleri", nullptr, "paketYenilemeleri"};
    }
    return {"", nullptr, ""};
}

QStringList urHeaders(std::initializer_list<const char *> keys)
{
    QStringList headers;
    for (const char *key : keys)
        headers << Lang::txt(QString::fromLatin1(key));
    return headers;
}

// 120, flexible (at least 200), 120, flexible, then 120 for the rest.
QList<TableSize> urPrintWidths(int columns)
{
    QList<TableSize> widths{TableSize(120), TableSize(0, 200), TableSize(120), TableSize(0, 200)};
    // Nine columns get the four fixed entries and five more of 120. The list never has fewer than
    // four widths, so a printout with fewer columns would need its own list.
    while (widths.size() < columns)
        widths.append(TableSize(120));
    return widths;
}

// Gives the model the title, widths, headers and row texts of the printout. These are matched by
// position, so the number passed to urPrintWidths, the header keys and the texts of a row must be
// changed together. The lambdas hold no pointer to the page or the model, so the model can keep
// them for as long as it lives.
void urSetPrinter(UyeRaporu kind, report::CoreReportModel &model)
{
    const QString title = Lang::txt(QString::fromLatin1(urLayout(kind).printKey));
    switch (kind) {
    case UyeRaporu::aktifler:
        model.setAutoPrinterData(
            [title] { return title; }, [] { return urPrintWidths(9); },
            [] {
                // Nine headers for the nine widths. The printout has its own order: the birthday
                // comes before the identity number and the sessions before the days, unlike the
                // screen.
                return urHeaders({"sube", "abone", "gsm", "dogum_tarihi", "vatandaslikNo", "paket",
                                  "bitis_tarihi", "kalan_seans", "kalan_gun"});
            },
            [](const QJsonObject &row) {
                return QStringList{urText(row, "sube"),           urText(row, "nameSurname"),
                                   urText(row, "gsmNo"),          urDate(row, "birthday"),
                                   urText(row, "vatandaslikNo"),  urText(row, "lastPacketName"),
                                   urDate(row, "lastExpiryDate"), urSessions(row),
                                   urText(row, "remainingDays")};
            });
        return;
    case UyeRaporu::pasifler:
        model.setAutoPrinterData([title] { return title; }, [] { return urPrintWidths(7); },
                                 [] {
                                     // Prints "kalan_seans", which the screen list of this report
                                     // does not have, so there are seven columns here against six
                                     // there.
                                     return urHeaders({"sube", "abone", "gsm_no", "paket",
                                                       "kalan_seans", "paket_son_tarih",
                                                       "gecen_gun"});
                                 },
                                 [](const QJsonObject &row) {
                                     return QStringList{urText(row, "sube"),
                                                        urText(row, "nameSurname"),
                                                        urText(row, "gsmNo"),
                                                        urText(row, "lastPacketName"),
                                                        urSessions(row),
                                                        urDate(row, "lastExpiryDate"),
                                                        urText(row, "daysSinceLastExpiry")};
                                 });
        return;
    case UyeRaporu::azalanlar:
        model.setAutoPrinterData(
            [title] { return title; }, [] { return urPrintWidths(8); },
            [] {
                return urHeaders({"sube", "abone", "gsm_no", "paket", "baslama_tarih",
                                  "bitis_tarih", "kalan_seans", "kalan_gun"});
            },
            [](const QJsonObject &row) {
                return QStringList{urText(row, "sube"),      urText(row, "nameSurname"),
                                   urText(row, "gsmNo"),     urText(row, "paketadi"),
                                   urDate(row, "startDate"), urDate(row, "expiryDate"),
                                   urSessions(row),          urText(row, "remainingDays")};
            });
        return;
    case UyeRaporu::yeniKayitlar:
    case UyeRaporu::paketYenilemeleri:
        // No printer data is set for the dated reports; the model keeps what it has by itself.
        return;
    }
}

} // namespace

// Everything the page asks its host for, meaning columns, model, options and choices, is set
// before mount at the end. Moving mount up would let the page start with missing filters.
AboneUyeRaporu::AboneUyeRaporu(UyeRaporu kind, std::optional<QString> packageId, int dayLimit,
                               widget::BranchNotifier *branches, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_packageId(std::move(packageId))
    , m_columns(urColumns(kind))
    , m_queryType(QStringLiteral("hepsi"))
    , m_dayLimit(dayLimit)
{
    const UrLayout layout = urLayout(kind);
    setObjectName(QStringLiteral("aboneRapor_") + QString::fromLatin1(layout.reportKey));
    report::CoreReportModel::Params params;
    params.reportName = Lang::txt(QString::fromLatin1(layout.reportKey));
    params.showMultiBranch = true;
    // Decides both date settings: the member lists describe the present and hide the date choice,
    // while new registrations and renewals cover a period and show it.
    const bool dated = kind == UyeRaporu::yeniKayitlar || kind == UyeRaporu::paketYenilemeleri;
    params.disableTimeSelect = !dated;
    // Both dated reports need both ends of their period: neither offers "all".
    params.hideAllDateSelect = dated;
    // Future dates are offered for renewals and for no other kind.
    params.gelecekTarihSecimi = kind == UyeRaporu::paketYenilemeleri;
    params.showGenderFilter = kind == UyeRaporu::aktifler;
    m_model = std::make_shared<report::CoreReportModel>(params);
    urSetPrinter(kind, *m_model);
    // The page's own choices stand before the report's first query.
    const bool filtered =
        kind == UyeRaporu::aktifler || kind == UyeRaporu::pasifler || kind == UyeRaporu::azalanlar;
    // With a fixed package there is nothing to choose, so m_queryTypes stays empty. That emptiness
    // is the sign sOnStart and sExtraFilters go by to load no packages and show no drop-downs.
    if (filtered && !m_packageId) {
        // The running-low report names its first entry by "sorgusecin", but the value behind it is
        // "hepsi" all the same.
        m_queryTypes = rapor::queryTypeOptions(
            kind == UyeRaporu::azalanlar ? QStringLiteral("sorgusecin") : QStringLiteral("hepsi"));
        if (kind == UyeRaporu::pasifler) {
            // The passive report offers "hepsi" first and starts there, which sOnQuery turns into
            // no day limit at all.
            m_dayOptions = rapor::numberOptions(QStringLiteral("gun_icinde"), true);
            m_days = QStringLiteral("hepsi");
        } else if (kind == UyeRaporu::azalanlar) {
            m_dayOptions = rapor::numberOptions(QStringLiteral("gun_alti"), false);
            m_sessionOptions = rapor::numberOptions(QStringLiteral("seans_alti"), false);
            // The start value must be one of the listed options, which run from 1 to 365. A limit
            // of 0 becomes "1", 30 stays "30" and 500 becomes "365".
            m_days = QString::number(qBound(1, m_dayLimit, 365));
            m_sessions = QStringLiteral("6");
        }
    }
    rapor::mount(this, *this, branches,
                 [this](const QJsonObject &row, int column) { press(row, column); });
}

// Gives the index of urLink in the lists of urColumns, counted from 0. The passive and running-low
// lists have just the branch before the name; the others have branch and avatar.
int AboneUyeRaporu::memberColumn() const
{
    return m_kind == UyeRaporu::pasifler || m_kind == UyeRaporu::azalanlar ? 1 : 2;
}

void AboneUyeRaporu::press(const QJsonObject &row, int column)
{
    if (column != memberColumn())
        return;
    // Passive rows carry the member's id as "objectId". Reading "userId" there would find nothing,
    // and openMember would quietly ignore the tap.
    const char *idKey = m_kind == UyeRaporu::pasifler ? "objectId" : "userId";
    rapor::openMember(this, row.value(QLatin1String(idKey)).toString(),
                      row.value(QStringLiteral("nameSurname")).toString());
}

// The choice is stored first and the page rebuilt after, because the rebuilt controls take their
// selection from the member. chooseDays and chooseSessions keep the same order.
void AboneUyeRaporu::chooseQueryType(const QString &value)
{
    m_queryType = value;
    refilter();
}

void AboneUyeRaporu::chooseDays(const QString &value)
{
    // Kept as text since it may be "hepsi"; sOnQuery converts it where a number is needed.
    m_days = value;
    refilter();
}

void AboneUyeRaporu::chooseSessions(const QString &value)
{
    m_sessions = value;
    refilter();
}

void AboneUyeRaporu::refilter()
{
    // Building the live page again hands it the filter controls of the current choices.
    if (!reportPage())
        return;
    build();
    rePaint();
}

QList<report::ReportHeaderCell> AboneUyeRaporu::sTableHeader()
{
    return rapor::headerCells(m_columns);
}

QList<TableSize> AboneUyeRaporu::sColumnWidths()
{
    return rapor::columnWidths(m_columns, true);
}

QList<TableSize> AboneUyeRaporu::sMobileColumnWidths()
{
    return rapor::columnWidths(m_columns, false);
}

QList<CellView> AboneUyeRaporu::sItemCells(const QJsonObject &row)
{
    return rapor::rowCells(m_columns, row);
}

// Names two permissions, each beginning with the module name: the general "-full" one and the one
// of this kind, for example "-st_aktif_liste" for the active members.
QStringList AboneUyeRaporu::sAuthorities()
{
    return {QString(kModuleName) + QStringLiteral("-full"),
            QString(kModuleName) + u'-' + QString::fromLatin1(urLayout(m_kind).permission)};
}

QCoro::Task<> AboneUyeRaporu::sOnStart(report::ReportModelPtr model)
{
    // Empty for the dated reports and for a fixed package: neither has a checklist, so no package
    // request is made.
    if (m_queryTypes.isEmpty())
        co_return;
    const QPointer<AboneUyeRaporu> self(this);
    QCoro::Task<> loading = loadPackages(std::move(model));
    co_await std::move(loading);
    // Runs after success and failure alike: the rebuilt filters show either the loaded checklist
    // or the error view with its retry. The page may have been closed during the wait, hence the
    // guard.
    if (self)
        refilter();
}

// Used for the first load and for the retry. It does not rebuild the page itself; both callers do
// that with refilter afterwards. The model is taken by value, so the shared pointer keeps it alive
// during the wait.
QCoro::Task<> AboneUyeRaporu::loadPackages(report::ReportModelPtr model)
{
    const QPointer<AboneUyeRaporu> self(this);
    QCoro::Task<core::RestResult> loading = m_api.getAbonelikPaketleri();
    const core::RestResult packages = co_await std::move(loading);
    if (!self)
        co_return;
    // The failure is kept as state because the error view is built later, in sExtraFilters. The
    // checklist is left untouched.
    if (!packages.success) {
        m_packagesFailure = packages;
        co_return;
    }
    // Clears an earlier failure, so the next rebuild takes the error view away after a retry that
    // worked.
    m_packagesFailure.reset();
    // The callback is empty because a tick needs no work here: sOnQuery reads the checked ids from
    // the model each time.
    model->setLeftFilter([](const report::CoreReportCheckItem &) {},
                         rapor::packageChecklist(packages.results));
}

// Builds one labelled filter. The handler comes as a member pointer, so the three drop-downs share
// this code and differ in the choose method that stores their value.
QWidget *AboneUyeRaporu::dropDown(const QString &labelKey,
                                  const QList<widget::SDropDownModel> &options,
                                  const QString &selected,
                                  void (AboneUyeRaporu::*choose)(const QString &))
{
    const QPointer<AboneUyeRaporu> self(this);
    widget::SDropDownOptions dropOptions;
    dropOptions.isExpanded = true;
    dropOptions.underline = false;
    auto *drop = new widget::SDropDown(
        options,
        [self, choose](std::optional<widget::SDropDownModel> chosen) {
            // The control's callback may fire when the page is already gone, and the choice may be
            // empty; either case is ignored, so a cleared selection keeps the last value.
            if (self && chosen)
                (self.data()->*choose)(chosen->objectId);
        },
        QVariant(selected), dropOptions);
    drop->setObjectName(labelKey + QStringLiteral("DropDown"));
    return report::labelledFilter(labelKey, drop, {.width = 180});
}

// Called again on each rebuild, so the controls are made anew from the stored choices and no state
// may be kept in the widgets themselves.
QList<QWidget *> AboneUyeRaporu::sExtraFilters(report::ReportNotifier &)
{
    QList<QWidget *> filters;
    if (m_packageId || m_queryTypes.isEmpty())
        return filters;
    if (m_packagesFailure) {
        shell::OptionListRetry retry;
        retry.page = this;
        // The retry loads into the page's own m_model, and the rebuild follows as a separate step
        // once the load has ended, just as in sOnStart.
        retry.reload = [this] { return loadPackages(m_model); };
        retry.reloaded = [this] { refilter(); };
        retry.what = "reload a membership report's packages";
        filters.append(shell::optionListFailureView(
            m_packagesErrorView, *m_packagesFailure, m_packagesFailure->messageOr({}),
            QStringLiteral("aboneRaporPackagesError"), std::move(retry)));
    } else {
        // Removes the error view of an earlier rebuild once the packages are there.
        shell::retireOptionListFailure(m_packagesErrorView);
    }
    filters.append(dropDown(QStringLiteral("sorgu_tipi"), m_queryTypes, m_queryType,
                            &AboneUyeRaporu::chooseQueryType));
    // The options decide what is shown: the active report has no day options and so gets no "gun"
    // filter, the passive one has days alone, and the running-low one has days and sessions.
    if (!m_dayOptions.isEmpty())
        filters.append(
            dropDown(QStringLiteral("gun"), m_dayOptions, m_days, &AboneUyeRaporu::chooseDays));
    // The session threshold means nothing to time packages; its choice is kept and sent.
    if (!m_sessionOptions.isEmpty() && m_queryType != QLatin1String("abonelik"))
        filters.append(dropDown(QStringLiteral("seans"), m_sessionOptions, m_sessions,
                                &AboneUyeRaporu::chooseSessions));
    return filters;
}

// Answers the ids as JSON text: two checked packages "a" and "b" give ["a","b"], and no checked
// package gives []. A fixed package takes the place of the checklist altogether.
QString AboneUyeRaporu::paketIdList(const report::ReportModelPtr &model) const
{
    const QStringList ids = m_packageId ? QStringList{*m_packageId} : model->getCheckedItemIdList();
    return QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(ids)).toJson(QJsonDocument::Compact));
}

QCoro::Task<core::RestResult> AboneUyeRaporu::sOnQuery(report::ReportModelPtr model)
{
    const ReportWindow window{int(model->limit), int(model->skip)};
    const std::optional<QString> branch = model->getBranch();
    ++m_sent;
    // Keeps a readable record of the request beside the typed query. A missing branch is recorded
    // as an empty text, while the query itself keeps the optional unset. Each case below adds its
    // own fields.
    m_lastQuery = {{QStringLiteral("branch"), branch.value_or(QString())},
                   {QStringLiteral("limit"), window.limit},
                   {QStringLiteral("skip"), window.skip}};
    switch (m_kind) {
    case UyeRaporu::aktifler: {
        ActiveMembersQuery query;
        query.branch = branch;
        query.gender = model->getGender();
        query.window = window;
        query.paketIdList = paketIdList(model);
        // With a fixed package the type is set to "hepsi", so a member is listed by that package
        // whether it counts time or sessions.
        query.sorguTipi = m_packageId ? QStringLiteral("hepsi") : m_queryType;
        // The record is filled before the request, because the query is moved away in the call and
        // its texts could not be read afterwards. This order holds in each branch.
        m_lastQuery.insert(QStringLiteral("sorguTipi"), query.sorguTipi);
        m_lastQuery.insert(QStringLiteral("paketIdList"), query.paketIdList);
        m_lastQuery.insert(QStringLiteral("gender"), query.gender.value_or(QString()));
        co_return co_await m_api.aktifAboneler(std::move(query));
    }
    case UyeRaporu::pasifler: {
        PassiveMembersQuery query;
        query.branch = branch;
        query.window = window;
        query.paketIdList = paketIdList(model);
        query.sorguTipi = m_queryType;
        bool number = false;
        // "30" gives a limit of 30. "hepsi" is not a number, so toInt reports failure and dayLimit
        // stays unset instead of becoming 0.
        const int days = m_days.toInt(&number);
        if (number)
            query.dayLimit = days;
        m_lastQuery.insert(QStringLiteral("sorguTipi"), query.sorguTipi);
        m_lastQuery.insert(QStringLiteral("paketIdList"), query.paketIdList);
        // No limit is recorded as an invalid QVariant, which keeps it apart from a real number.
        m_lastQuery.insert(QStringLiteral("dayLimit"),
                           query.dayLimit ? QVariant(*query.dayLimit) : QVariant());
        co_return co_await m_api.pasifeDusmusler(std::move(query));
    }
    case UyeRaporu::azalanlar: {
        RunningLowQuery query;
        query.branch = branch;
        // Both thresholds go out as text, as the drop-downs hold them. The session threshold is
        // sent even while its filter is hidden for time packages.
        query.gun = m_days;
        query.seans = m_sessions;
        query.window = window;
        query.paketIdList = paketIdList(model);
        query.sorguTipi = m_queryType;
        m_lastQuery.insert(QStringLiteral("sorguTipi"), query.sorguTipi);
        m_lastQuery.insert(QStringLiteral("paketIdList"), query.paketIdList);
        m_lastQuery.insert(QStringLiteral("gun"), query.gun);
        m_lastQuery.insert(QStringLiteral("seans"), query.seans);
        co_return co_await m_api.paketiAzalanlar(std::move(query));
    }
    case UyeRaporu::yeniKayitlar:
    case UyeRaporu::paketYenilemeleri:
        // The dated kinds leave the switch and share the code below, which differs between them in
        // the final call alone.
        break;
    }
    // Both dates are optionals that are dereferenced next, so a missing one must end here; the
    // user gets the message and no request goes out.
    if (!model->startDate || !model->endDate)
        co_return core::RestResult::failure(Lang::txt(QStringLiteral("tarih_araligi_secin")));
    DateRangeReport query;
    query.branch = branch;
    query.startDate = report::CoreReportModel::isoText(*model->startDate);
    query.expiryDate = report::CoreReportModel::isoText(*model->endDate);
    query.window = window;
    m_lastQuery.insert(QStringLiteral("startDate"), query.startDate);
    m_lastQuery.insert(QStringLiteral("expiryDate"), query.expiryDate);
    // Just the two dated kinds reach this point, since the other cases have returned, so whatever
    // is not a new registration is a renewal. A further dated kind would need its own test here.
    if (m_kind == UyeRaporu::yeniKayitlar)
        co_return co_await m_api.yeniKayitlar(std::move(query));
    co_return co_await m_api.paketYenilemeleri(std::move(query));
}

} // namespace abonelik
