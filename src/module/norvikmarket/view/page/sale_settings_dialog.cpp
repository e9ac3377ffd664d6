/*
 * Builds the settings popup from a table of switches and keeps the calling coroutine suspended
 * until it closes. A click runs through one path: the checkbox handler writes the preference,
 * passes the value to the screen's `MarketNotifier`, and sets the box to what the notifier then
 * reports. The kiosk switch stands outside the table because it has no notifier value.
 */
#include "module/norvikmarket/view/page/sale_settings_dialog.h"

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/norvikmarket/notifier/market_notifier.h"
#include "module/norvikmarket/view/page/sale_screen.h"
#include "page/manager.h"
#include "widget/input/s_date_input.h"

#include <QPointer>
#include <QSettings>
#include <QVBoxLayout>

namespace norvikmarket {

using core::Lang;

// Named, not anonymous: the dialog's coroutine frame holds one while it builds the rows.
namespace settingsdialog {

//! One switch of the dialog: its label key, what it shows, and what a change does after the
//! preference was written.
struct SettingsSwitch
{
    // Serves twice: as the translation key of the label and, after "ayar_", as the checkbox's
    // object name.
    const char *labelKey;
    QLatin1StringView preference;
    // Reads the current state, both when the row is built and again after each change.
    std::function<bool(const MarketNotifier &)> value;
    // Runs only while the screen is alive, whereas the preference is written in either case.
    std::function<void(SaleScreen &, bool)> apply;
};

// The order of the entries is the order of the rows. A further switch needs only an entry here,
// with the key, reader and setter all belonging to the same setting.
QList<SettingsSwitch> settingsSwitches()
{
    using N = MarketNotifier;
    return {
        {"perakendeSatis", N::kPerakendeSatisKey, &N::perakendeSatis,
         [](SaleScreen &page, bool on) { page.settings().setPerakendeSatis(on); }},
        {"urunYoksaRfid", N::kUrunYoksaRfidKey, &N::urunYoksaRfid,
         [](SaleScreen &page, bool on) { page.settings().setUrunYoksaRfid(on); }},
        {"rfidGeldimiSatisKapat", N::kRfidGeldimiSatisKapatKey, &N::rfidGeldimiSatisKapat,
         [](SaleScreen &page, bool on) { page.settings().setRfidGeldimiSatisKapat(on); }},
        {"barkodaAdetSor", N::kBarkodaAdetSorKey, &N::barkodaAdetSor,
         [](SaleScreen &page, bool on) { page.settings().setBarkodaAdetSor(on); }},
        {"siparisKapatildigindaFisBas", N::kSiparisKapatildigindaFisBasKey,
         &N::siparisKapatildigindaFisBas,
         [](SaleScreen &page, bool on) { page.settings().setSiparisKapatildigindaFisBas(on); }},
        {"acilistaTumBarkodluUrunlerCache", N::kStartUpTumUrunlerYukleKey,
         &N::startUpTumUrunlerYukle,
         [](SaleScreen &page, bool on) { page.settings().setStartUpTumUrunlerYukle(on); }},
        {"seciliSubeCariAra", N::kOnlySearchSelectedBranchKey, &N::onlySearchSelectedBranch,
         [](SaleScreen &page, bool on) {
             page.settings().setOnlySearchSelectedBranch(on);
             // The screen keeps a flag of its own for this switch, so it has to be told besides
             // the notifier.
             page.setBranchOnlySearch(on);
         }},
    };
}

widget::SCheckbox *settingsCheckbox(const QString &labelKey, bool value,
                                    std::function<void(widget::SCheckbox *, bool)> onChange,
                                    QWidget *parent)
{
    // The checkbox keeps no state: the handler shows the new value once it was stored.
    auto self = std::make_shared<QPointer<widget::SCheckbox>>();
    auto *box = new widget::SCheckbox(
        [self, onChange](bool on) {
            if (*self)
                onChange(*self, on);
        },
        value, widget::SCheckbox::Options{.label = Lang::txt(labelKey)}, parent);
    *self = box;
    box->setObjectName(QStringLiteral("ayar_") + labelKey);
    return box;
}

} // namespace settingsdialog

using settingsdialog::settingsCheckbox;
using settingsdialog::SettingsSwitch;
using settingsdialog::settingsSwitches;

QCoro::Task<> marketAyarlari(SaleScreen &page)
{
    // The handlers copy this handle instead of keeping the reference, so they can notice that the
    // screen has gone.
    const SaleScreenRef screen(&page);
    KeyCaptureGuard guard = page.suspendKeyCapture();
    QSettings &preferences = core::AppContext::instance().preferences();
    // A till that never stored the preference starts with the box unchecked.
    const bool kiosk = preferences.value(QString(kKioskModeKey), false).toBool();

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("marketAyarlari"));
    content->setMinimumWidth(440);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 8, 16, 0);
    column->setSpacing(0);

    column->addWidget(settingsCheckbox(
        QStringLiteral("kioskmode"), kiosk,
        [](widget::SCheckbox *box, bool on) {
            MarketNotifier::storePreference(kKioskModeKey, on);
            // No notifier holds this value, so the box simply takes the clicked one.
            box->setValue(on);
        },
        content));
    column->addSpacing(20);
    for (const SettingsSwitch &entry : settingsSwitches()) {
        // Copied out of the entry because the table is a temporary that ends with the loop, while
        // the handlers run later.
        const QLatin1StringView preference = entry.preference;
        const auto apply = entry.apply;
        const auto read = entry.value;
        column->addWidget(settingsCheckbox(
            QString::fromLatin1(entry.labelKey), entry.value(page.settings()),
            [screen, preference, apply, read](widget::SCheckbox *box, bool on) {
                MarketNotifier::storePreference(preference, on);
                // The test follows the write, so a change made while the screen is closing is
                // still stored.
                if (!screen)
                    return;
                apply(*screen, on);
                // Read back rather than taken from `on`: the box shows the value the notifier
                // really holds.
                box->setValue(read(screen->settings()));
            },
            content));
        column->addSpacing(20);
    }

    QCoro::Task<QVariant> shown =
        core::Manager::openPopupPage(content, &page, Lang::txt(QStringLiteral("satis_ayarlari")));
    // The suspended frame keeps `guard` alive, and with it key capture off, for as long as the
    // popup is open.
    co_await std::move(shown);
    // `guard` turns key capture on again and runs the focus routine as it goes.
}

} // namespace norvikmarket
