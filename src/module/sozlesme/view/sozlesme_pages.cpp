/*
 * Maps each SozlesmePage value to its key and its widget, and opens the widget over a given
 * context. The key doubles as a language key for the title, so openSozlesmePage() needs nothing
 * but the enum value.
 */
#include "module/sozlesme/view/sozlesme_pages.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/sozlesme/public/sozlesmeler.h"
#include "module/sozlesme/view/sozlesme_editor_page.h"
#include "module/sozlesme/view/sozlesme_raporlari.h"
#include "page/manager.h"
#include "page/record_list/record_list_page.h"

namespace sozlesme {

// The editor's case leaves the switch and meets the final return, which gives every path a result.
// Having no default label lets the compiler warn when a new enumerator is not handled.
QString sozlesmePageKey(SozlesmePage page)
{
    switch (page) {
    case SozlesmePage::onaylanan:
        return QStringLiteral("onaylanan_sozlesmeler");
    case SozlesmePage::onaylanmamisPaket:
        return QStringLiteral("onaylanmamis_paket_sozlesmeler");
    case SozlesmePage::onaylanmamis:
        return QStringLiteral("onaylanmamis_sozlesmeler");
    case SozlesmePage::sozlesmeler:
        return QStringLiteral("sozlesmeler");
    case SozlesmePage::yeniSozlesme:
        break;
    }
    return QStringLiteral("yeni_sozlesme");
}

// Follows the same pattern as sozlesmePageKey(); a new page needs a case in both. The report pages
// and the editor are created without a parent, so the caller has to place or delete them.
QWidget *createSozlesmePage(SozlesmePage page)
{
    switch (page) {
    case SozlesmePage::onaylanan:
        return new SozlesmeRaporPage(SozlesmeRaporu::onaylanan);
    case SozlesmePage::onaylanmamisPaket:
        return new SozlesmeRaporPage(SozlesmeRaporu::onaylanmamisPaket);
    case SozlesmePage::onaylanmamis:
        return new SozlesmeRaporPage(SozlesmeRaporu::onaylanmamis);
    case SozlesmePage::sozlesmeler:
        return createSozlesmelerPage();
    case SozlesmePage::yeniSozlesme:
        break;
    }
    return new SozlesmeEditorPage;
}

void openSozlesmePage(QPointer<QWidget> context, SozlesmePage page)
{
    if (!context)
        return;
    // The lambda captures nothing on purpose: its closure is a temporary that dies with this
    // statement, while the coroutine may still be suspended. Parameters are copied into the
    // coroutine's own frame and stay valid.
    core::fireAndForget(
        [](QPointer<QWidget> context, SozlesmePage page) -> QCoro::Task<> {
            if (!context)
                co_return;
            core::PageOptions options;
            options.title = core::Lang::txt(sozlesmePageKey(page));
            options.noAppBar = page != SozlesmePage::yeniSozlesme;
            QCoro::Task<QVariant> opened =
                core::Manager::openExtrenalPage(createSozlesmePage(page), context, options);
            co_await std::move(opened);
        }(context, page),
        "open contracts page");
}

} // namespace sozlesme
