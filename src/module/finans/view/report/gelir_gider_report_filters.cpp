/*
 * Shows the filter row of the cash-flow report and keeps it in step with a filter model that the
 * report shares. The free functions change the model and clear the choices that a new one makes
 * void; the widget's methods of the same names call them and then notify. Each notification runs
 * `rebuild`, which compares the fields the model asks for with those on screen and replaces just
 * the differing ones. The lists of registers, banks and accounts arrive through coroutines that
 * store their result, record a failure as a bit and notify in the same way. Because the panel can
 * be destroyed while a reply is pending, each load checks a `QPointer` before it touches a member
 * again.
 */
#include "module/finans/public/gelir_gider_report_filters.h"

#include "core/async/fire_and_forget.h"
#include "core/async/latest_request.h"
#include "core/i18n/lang.h"
#include "module/finans/api/finans_clients.h"
#include "shell/api_error_widget.h"
#include "widget/button/s_button.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/input.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/flow_layout.h"
#include "widget/layout/rebuild.h"

#include <QComboBox>
#include <QLayoutItem>
#include <QVBoxLayout>
#include <algorithm>

namespace finans {

namespace gelir_gider_filter {

namespace {

// These texts must equal the values `buildField` offers for "kaynak", since `visibleFields`
// compares the model's source with them.
const QString kCash = QStringLiteral("cash");
const QString kBank = QStringLiteral("bank");

} // namespace

// The order of the keys is the order of the row. An empty source gives "kaynak", "yon"; "cash"
// gives "kaynak", "kasalar", "yon"; "bank" gives "kaynak", "bankalar", "banka_hesaplari", "tip",
// "yon".
QStringList visibleFields(const GelirGiderFilterModel &model)
{
    QStringList fields{QStringLiteral("kaynak")};
    if (model.source == kCash)
        fields << QStringLiteral("kasalar");
    if (model.source == kBank)
        fields << QStringLiteral("bankalar") << QStringLiteral("banka_hesaplari")
               << QStringLiteral("tip");
    fields << QStringLiteral("yon");
    return fields;
}

// Everything that narrows a source goes, even when the same source is chosen again, so no register
// or bank stays in the model behind a hidden field. The direction applies to every source and is
// kept.
void chooseSource(GelirGiderFilterModel &model, const QString &source)
{
    model.kasa.reset();
    model.banka.reset();
    model.bankaHesap.reset();
    model.extraKaynak.clear();
    model.source = source;
}

void chooseKasa(GelirGiderFilterModel &model, std::optional<core::ServerRecord> kasa)
{
    model.extraKaynak.clear();
    model.kasa = std::move(kasa);
}

// An account belongs to one bank, so a new bank, or none, drops it together with the type.
void chooseBanka(GelirGiderFilterModel &model, std::optional<core::ServerRecord> banka)
{
    model.extraKaynak.clear();
    model.bankaHesap.reset();
    model.banka = std::move(banka);
}

// This clears the type, while `chooseTip` leaves the account alone, so the order counts: account
// then type keeps both, type then account leaves just the account.
void chooseBankaHesap(GelirGiderFilterModel &model, std::optional<core::ServerRecord> hesap)
{
    model.extraKaynak.clear();
    model.bankaHesap = std::move(hesap);
}

void chooseTip(GelirGiderFilterModel &model, const QString &extraKaynak)
{
    model.extraKaynak = extraKaynak;
}

void chooseYon(GelirGiderFilterModel &model, const QString &yon)
{
    model.yon = yon;
}

} // namespace gelir_gider_filter

namespace {

// Used both by the flow layout and by `sizeHint`; the two must agree or the hinted width no longer
// fits the fields on one line.
constexpr int kFieldGap = 15;
constexpr int kRecordFieldWidth = 160;
constexpr int kTextFieldWidth = 130;
constexpr int kFieldHeight = 50;

// Which lists failed at their last load; each is loaded again by a retry.
enum FailedList { kKasalarFailed = 1, kBankalarFailed = 2, kHesaplarFailed = 4 };

} // namespace

// `failed` combines the `FailedList` bits: 5 means that the registers (1) and the accounts (4)
// failed while the banks (2) did not. `accounts` numbers the account requests, because a new bank
// can be chosen while the reply for the previous one is still on its way.
struct GelirGiderReportFilters::Loads
{
    core::LatestRequest accounts;
    int failed = 0;
};

// The lambdas capture nothing, and each request object is a local of its coroutine, so it lives in
// the coroutine frame until the reply has come. `bankId` is taken by value for the same reason: a
// reference could outlive the caller's text during the wait.
GelirGiderReportFilters::Calls GelirGiderReportFilters::serverCalls()
{
    Calls calls;
    calls.kasalar = []() -> QCoro::Task<core::RestResult> {
        KasaHareketleriApi api;
        co_return co_await api.getKasaList();
    };
    calls.bankalar = []() -> QCoro::Task<core::RestResult> {
        FinansPathRequest request(path::finans);
        co_return co_await request.getQuery(path::finans, QStringLiteral("bankalar"), {});
    };
    calls.bankaHesaplari = [](QString bankId) -> QCoro::Task<core::RestResult> {
        FinansPathRequest request(path::finans);
        co_return co_await request.getQuery(path::finans, QStringLiteral("banka/hesaplar"),
                                            wire::bankIdQuery(bankId));
    };
    return calls;
}

// Without a model the panel makes its own, so `m_model` is never null afterwards. The first
// `rebuild` shows the row with empty lists before any reply arrives.
GelirGiderReportFilters::GelirGiderReportFilters(std::shared_ptr<GelirGiderFilterModel> model,
                                                 QWidget *parent, Calls calls)
    : QWidget(parent)
    , m_model(model ? std::move(model) : std::make_shared<GelirGiderFilterModel>())
    , m_calls(std::move(calls))
    , m_notifier(new GelirGiderFilterNotifier(this))
    , m_loads(std::make_unique<Loads>())
{
    setObjectName(QStringLiteral("gelirGiderReportFilters"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *row = new QWidget(this);
    row->setObjectName(QStringLiteral("gelirGiderFilterRow"));
    m_row = new widget::FlowLayout(row, kFieldGap, 8);
    m_row->setContentsMargins(0, 0, 0, 0);
    column->addWidget(row);
    // Connected once `m_row` exists and before the loads start: a QCoro task runs at once up to
    // its first suspension, and `loadBankaHesaplari` already notifies before it waits.
    connect(m_notifier, &core::ChangeNotifier::changed, this, &GelirGiderReportFilters::rebuild);
    rebuild();
    // Registers and banks are loaded whatever the source is, so their fields can be filled as soon
    // as a source brings them into the row.
    core::fireAndForget(loadKasalar(), "load the income and expense filter's registers");
    core::fireAndForget(loadBankalar(), "load the income and expense filter's banks");
    // A bank chosen before the panel was made has its accounts listed too.
    if (m_model->banka)
        core::fireAndForget(loadBankaHesaplari(), "load the income and expense filter's accounts");
}

// Defined here, where `Loads` is a complete type, as the `unique_ptr` needs that to delete it.
GelirGiderReportFilters::~GelirGiderReportFilters() = default;

// A failure empties the list and sets its bit, a success clears that bit alone. The chosen
// register in the model is not touched either way.
QCoro::Task<> GelirGiderReportFilters::loadKasalar()
{
    QPointer<GelirGiderReportFilters> self(this);
    const core::RestResult result = co_await m_calls.kasalar();
    if (!self)
        co_return;
    m_kasalar = result.success ? result.items : QList<core::ServerRecord>();
    m_loads->failed =
        result.success ? m_loads->failed & ~kKasalarFailed : m_loads->failed | kKasalarFailed;
    // A success leaves `m_failure` as it is, since it may belong to another list; whether an error
    // is shown also depends on `failed` being other than 0.
    if (!result.success)
        m_failure = result;
    m_notifier->notifyListeners();
}

QCoro::Task<> GelirGiderReportFilters::loadBankalar()
{
    QPointer<GelirGiderReportFilters> self(this);
    const core::RestResult result = co_await m_calls.bankalar();
    if (!self)
        co_return;
    m_bankalar = result.success ? result.items : QList<core::ServerRecord>();
    m_loads->failed =
        result.success ? m_loads->failed & ~kBankalarFailed : m_loads->failed | kBankalarFailed;
    if (!result.success)
        m_failure = result;
    m_notifier->notifyListeners();
}

// Reads the bank from the model, so the choice must be stored before the call. It notifies twice:
// with the emptied list before the wait, and with the result after it. After the wait `self` is
// tested before `m_loads`, which is gone together with the panel.
QCoro::Task<> GelirGiderReportFilters::loadBankaHesaplari()
{
    QPointer<GelirGiderReportFilters> self(this);
    // Taken before the test for a bank, so that choosing no bank also makes a reply still under
    // way outdated.
    const quint64 generation = m_loads->accounts.next();
    m_bankaHesaplari.clear();
    m_loads->failed &= ~kHesaplarFailed;
    // The new bank shows at once, its accounts when they come.
    m_notifier->notifyListeners();
    if (!m_model->banka)
        co_return;
    const core::RestResult result = co_await m_calls.bankaHesaplari(m_model->banka->objectId());
    // The accounts of a bank chosen before the current one never fill its list.
    if (!self || !m_loads->accounts.isCurrent(generation))
        co_return;
    m_bankaHesaplari = result.success ? result.items : QList<core::ServerRecord>();
    if (!result.success) {
        m_loads->failed |= kHesaplarFailed;
        m_failure = result;
    }
    m_notifier->notifyListeners();
}

// Loads again just the lists whose bit is set: with 5, `5 & 2` is 0 and the banks are left as they
// are.
void GelirGiderReportFilters::retry()
{
    // Emptied before the loads start, so that a new failure sets its bit afresh; clearing it after
    // them could wipe out the bit of a load that failed at once.
    const int failed = std::exchange(m_loads->failed, 0);
    m_failure.reset();
    m_notifier->notifyListeners();
    if (failed & kKasalarFailed)
        core::fireAndForget(loadKasalar(), "load the income and expense filter's registers");
    if (failed & kBankalarFailed)
        core::fireAndForget(loadBankalar(), "load the income and expense filter's banks");
    if (failed & kHesaplarFailed)
        core::fireAndForget(loadBankaHesaplari(), "load the income and expense filter's accounts");
}

void GelirGiderReportFilters::chooseSource(const QString &source)
{
    gelir_gider_filter::chooseSource(*m_model, source);
    // The accounts of an earlier bank are of no use any more.
    m_loads->accounts.invalidate();
    m_bankaHesaplari.clear();
    // No bank is chosen now, so a retry has no accounts to ask for. The bits of the registers and
    // banks stay, and with them their error.
    m_loads->failed &= ~kHesaplarFailed;
    m_notifier->notifyListeners();
}

void GelirGiderReportFilters::chooseKasa(std::optional<core::ServerRecord> kasa)
{
    gelir_gider_filter::chooseKasa(*m_model, std::move(kasa));
    m_notifier->notifyListeners();
}

// There is no notification here because `loadBankaHesaplari` sends one before it waits for the
// server.
void GelirGiderReportFilters::chooseBanka(std::optional<core::ServerRecord> banka)
{
    gelir_gider_filter::chooseBanka(*m_model, std::move(banka));
    core::fireAndForget(loadBankaHesaplari(), "load the income and expense filter's accounts");
}

void GelirGiderReportFilters::chooseBankaHesap(std::optional<core::ServerRecord> hesap)
{
    gelir_gider_filter::chooseBankaHesap(*m_model, std::move(hesap));
    m_notifier->notifyListeners();
}

void GelirGiderReportFilters::chooseTip(const QString &extraKaynak)
{
    gelir_gider_filter::chooseTip(*m_model, extraKaynak);
    m_notifier->notifyListeners();
}

void GelirGiderReportFilters::chooseYon(const QString &yon)
{
    gelir_gider_filter::chooseYon(*m_model, yon);
    m_notifier->notifyListeners();
}

// The values go into the model as they are and their translations are shown, with "hepsi" for the
// empty one. The names matter: for "yon" the field is "yon" and its drop-down "yonChoice", which
// is how `followField` finds it.
QWidget *GelirGiderReportFilters::textChoice(const QString &labelKey, const QStringList &values,
                                             const QString &current,
                                             std::function<void(QString)> choose)
{
    QList<widget::SDropDownModel> entries;
    for (const QString &value : values)
        entries.append({value, core::Lang::txt(value.isEmpty() ? QStringLiteral("hepsi") : value)});
    widget::SDropDownOptions options;
    options.isExpanded = true;
    auto *drop = new widget::SDropDown(
        entries,
        [choose = std::move(choose)](std::optional<widget::SDropDownModel> entry) {
            // The entry for all carries the empty value, which the drop-down hands on as none.
            choose(entry ? entry->objectId : QString());
        },
        QVariant(current), options);
    drop->setObjectName(labelKey + QStringLiteral("Choice"));
    auto *field = new widget::SInputDecoration(drop, core::Lang::txt(labelKey), kTextFieldWidth,
                                               kFieldHeight);
    field->setObjectName(labelKey);
    return field;
}

QWidget *GelirGiderReportFilters::recordChoice(
    const QString &labelKey, const QList<core::ServerRecord> &records, const QString &labelField,
    const std::optional<core::ServerRecord> &current,
    std::function<void(std::optional<core::ServerRecord>)> choose)
{
    QComboBox *box =
        widget::Input::parseItemsDropDown(records, labelField, std::move(choose), current, true);
    box->setObjectName(labelKey + QStringLiteral("Choice"));
    // Shown while the index is -1, the state `followField` sets when nothing is chosen or the
    // chosen record is not in the list.
    box->setPlaceholderText(QStringLiteral(" - "));
    auto *field = new widget::SInputDecoration(box, core::Lang::txt(labelKey), kRecordFieldWidth,
                                               kFieldHeight);
    field->setObjectName(labelKey);
    return field;
}

// Asks for the width that holds all fields on one line: hints of 130, 160 and 130 give 130 + 15 +
// 160 + 15 + 130 = 450.
QSize GelirGiderReportFilters::sizeHint() const
{
    QSize hint = QWidget::sizeHint();
    int line = 0;
    for (int i = 0; i < m_row->count(); ++i)
        line += (i > 0 ? kFieldGap : 0) + m_row->itemAt(i)->sizeHint().width();
    hint.setWidth(std::max(hint.width(), line));
    // The height of that one line: the box layout's own hint measures the wrapping row at its
    // narrowest, a field a line.
    hint.setHeight(heightForWidth(hint.width()));
    return hint;
}

// Builds the text by which `rebuild` tells whether a shown field can stay. A record "k1" named
// "Main" adds a line with "k1", a tab and "Main", so a renamed, added or removed record gives
// another text. The current choice is left out on purpose: it is followed in place and must not
// cause a new widget.
QString GelirGiderReportFilters::fieldContent(const QString &field) const
{
    // The label, so that another language builds the field anew.
    QString content = core::Lang::txt(field);
    const auto listed = [&content](const QList<core::ServerRecord> &records,
                                   const QString &labelField) {
        for (const core::ServerRecord &record : records)
            content +=
                u'\n' + record.objectId() + u'\t' + record.get(labelField).toVariant().toString();
    };
    if (field == QLatin1String("kasalar"))
        listed(m_kasalar, QStringLiteral("name"));
    else if (field == QLatin1String("bankalar"))
        listed(m_bankalar, QStringLiteral("name"));
    else if (field == QLatin1String("banka_hesaplari"))
        listed(m_bankaHesaplari, QStringLiteral("accountName"));
    return content;
}

QWidget *GelirGiderReportFilters::buildField(const QString &field)
{
    QPointer<GelirGiderReportFilters> self(this);
    // Wraps a choose method into a callback that does nothing once the panel is gone. The generic
    // parameter lets one wrapper serve both the text and the record choices.
    const auto later = [self](auto action) {
        return [self, action](auto value) {
            if (self)
                (self.data()->*action)(std::move(value));
        };
    };
    const GelirGiderFilterModel &model = *m_model;
    if (field == QLatin1String("kaynak"))
        return textChoice(field, {QString(), QStringLiteral("cash"), QStringLiteral("bank")},
                          model.source, later(&GelirGiderReportFilters::chooseSource));
    if (field == QLatin1String("kasalar"))
        return recordChoice(field, m_kasalar, QStringLiteral("name"), model.kasa,
                            later(&GelirGiderReportFilters::chooseKasa));
    if (field == QLatin1String("bankalar"))
        return recordChoice(field, m_bankalar, QStringLiteral("name"), model.banka,
                            later(&GelirGiderReportFilters::chooseBanka));
    if (field == QLatin1String("banka_hesaplari"))
        return recordChoice(field, m_bankaHesaplari, QStringLiteral("accountName"),
                            model.bankaHesap, later(&GelirGiderReportFilters::chooseBankaHesap));
    if (field == QLatin1String("tip"))
        return textChoice(field, {QString(), QStringLiteral("pos"), QStringLiteral("havaleeft")},
                          model.extraKaynak, later(&GelirGiderReportFilters::chooseTip));
    // Any key not matched above ends here, so a new field in `visibleFields` needs its own branch
    // here and in `followField`.
    return textChoice(field, {QString(), QStringLiteral("in"), QStringLiteral("out")}, model.yon,
                      later(&GelirGiderReportFilters::chooseYon));
}

// Brings a kept field to the model's value, for instance the type's drop-down back to the empty
// value after another account was chosen. It writes only on a difference, so a drop-down that
// already shows the value is left alone.
void GelirGiderReportFilters::followField(const QString &field, QWidget *shown) const
{
    const GelirGiderFilterModel &model = *m_model;
    const QString choiceName = field + QStringLiteral("Choice");
    const auto followText = [&](const QString &value) {
        auto *drop = shown->findChild<widget::SDropDown *>(choiceName);
        if (!drop)
            return;
        const std::optional<widget::SDropDownModel> current = drop->currentEntry();
        if ((current ? current->objectId : QString()) != value)
            drop->setSelected(QVariant(value));
    };
    const auto followRecord = [&](const std::optional<core::ServerRecord> &chosen) {
        auto *box = shown->findChild<QComboBox *>(choiceName);
        if (!box)
            return;
        const QString id = chosen ? chosen->objectId() : QString();
        // An index of -1 counts as an empty id, the same as no choice.
        const QString shownId =
            box->currentIndex() >= 0 ? box->currentData().toString() : QString();
        // The entry for all, once picked, stays shown as the choice of none.
        if (chosen ? shownId == id : shownId.isEmpty())
            return;
        // `findData` gives -1 for a record that is not in the list, so the box then shows its
        // placeholder while the model keeps the choice.
        box->setCurrentIndex(chosen ? box->findData(id) : -1);
    };
    if (field == QLatin1String("kaynak"))
        followText(model.source);
    else if (field == QLatin1String("kasalar"))
        followRecord(model.kasa);
    else if (field == QLatin1String("bankalar"))
        followRecord(model.banka);
    else if (field == QLatin1String("banka_hesaplari"))
        followRecord(model.bankaHesap);
    else if (field == QLatin1String("tip"))
        followText(model.extraKaynak);
    else
        followText(model.yon);
}

// Works in four steps: match the wanted fields with the shown ones, retire the rest, lay the row
// out again if its order changed, and bring the error view up to date.
void GelirGiderReportFilters::rebuild()
{
    // Every choice and every arrived list notifies. The fields the row already shows stay, their
    // values following the model, so a drop-down keeps the focus after a choice; a field is made
    // anew only when its list of records changed, and a field no longer shown goes the safe way
    // (its signal may be the one running).
    QList<ShownField> next;
    for (const QString &field : gelir_gider_filter::visibleFields(*m_model)) {
        const QString content = fieldContent(field);
        // A field whose widget was destroyed elsewhere does not match and is built again.
        const auto kept = std::find_if(m_shown.begin(), m_shown.end(), [&](const ShownField &at) {
            return at.key == field && at.content == content && at.widget;
        });
        if (kept != m_shown.end()) {
            followField(field, kept->widget);
            next.append(*kept);
            // Cleared after the copy into `next`, to mark the widget as taken over; otherwise the
            // loop below would retire a field that is still in use.
            kept->widget.clear();
        } else {
            next.append({field, content, buildField(field)});
        }
    }
    for (const ShownField &gone : std::as_const(m_shown))
        widget::retireWidget(gone.widget);
    // Compares the widgets themselves, so a field made anew under the same key counts as a change.
    // Going from no source to "cash" finds 2 items against 3 fields and lays the row out again; a
    // change of direction alone does not.
    const bool sameOrder = [&] {
        if (m_row->count() != next.size())
            return false;
        for (int i = 0; i < m_row->count(); ++i) {
            if (m_row->itemAt(i)->widget() != next.at(i).widget)
                return false;
        }
        return true;
    }();
    // Deleting a layout item does not delete its widget, so the fields survive being taken out.
    if (!sameOrder) {
        // Taken out and put back in the model's order; the kept fields stay where they are in
        // the widget tree, so none of them loses the focus.
        while (QLayoutItem *item = m_row->takeAt(0))
            delete item;
        // Links neighbours in pairs: for fields a, b, c the tab order is set for a to b, then b to
        // c.
        QWidget *previous = nullptr;
        for (const ShownField &field : std::as_const(next)) {
            m_row->addWidget(field.widget);
            // The children, and the tab key, in the row's order too.
            field.widget->raise();
            if (previous)
                QWidget::setTabOrder(previous, field.widget);
            previous = field.widget;
        }
    }
    m_shown = std::move(next);

    QPointer<GelirGiderReportFilters> self(this);
    // Identifies the error on screen by the failed lists, the message and the retry label. If the
    // registers fail and then the banks, the number goes from 1 to 3 and the view is made anew; a
    // notification that changes none of the three keeps it.
    const QString errorKey = m_failure && m_loads->failed != 0
                                 ? QString::number(m_loads->failed) + u'\n' +
                                       m_failure->messageOr(QString()) + u'\n' +
                                       core::Lang::txt(QStringLiteral("tekrar_dene"))
                                 : QString();
    // The second condition brings the view back when the error still stands but its widget is
    // gone.
    if (errorKey != m_errorKey || (!errorKey.isEmpty() && !m_errorView)) {
        widget::retireWidget(m_errorView);
        m_errorKey = errorKey;
        if (!errorKey.isEmpty()) {
            auto *retry = shell::retryButton([self] {
                if (self)
                    self->retry();
            });
            // A key that is not empty implies that `m_failure` is set, so it can be dereferenced
            // here.
            m_errorView = new shell::ApiErrorWidget(*m_failure, retry, this);
            m_errorView->setObjectName(QStringLiteral("gelirGiderFilterError"));
            layout()->addWidget(m_errorView);
        }
    }
    // The row's fields or the error may have changed, so the parent layout has to ask for
    // `sizeHint` again.
    updateGeometry();
}

} // namespace finans
