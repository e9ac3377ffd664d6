/*
 * Holds the part of the sale screen that does not depend on the concrete screen: counted
 * suspension of key capture, the wording of closing errors, and the handle that turns null when
 * the screen goes. Guards change the screen's counter directly as its friend, and the last one to
 * go switches capture on again.
 */
#include "module/norvikmarket/view/page/sale_screen.h"

#include "core/i18n/lang.h"
#include "widget/model/text_controller.h"

#include <algorithm>
#include <utility>

namespace norvikmarket {

using core::Lang;

SaleScreen::SaleScreen(QWidget *parent)
    : QWidget(parent)
{}

SaleScreen::~SaleScreen() = default;

KeyCaptureGuard SaleScreen::suspendKeyCapture()
{
    return KeyCaptureGuard(this);
}

// Keys are matched as whole strings. A refusal key missing from this list would be shown
// untranslated, and an empty error gets the general failure text.
QString SaleScreen::closeErrorText(const QString &error)
{
    static const QLatin1StringView keys[] = {
        saleerror::kCariRequired,     saleerror::kPuanYetersiz,   saleerror::kSanalKrediYetersiz,
        saleerror::kIslemDevamEdiyor, saleerror::kSepetteUrunYok, saleerror::kIslemBasarisiz};
    if (error.isEmpty())
        return Lang::txt(QString(saleerror::kIslemBasarisiz));
    for (const QLatin1StringView key : keys) {
        if (error == key)
            return Lang::txt(error);
    }
    return error;
}

SaleScreenRef::SaleScreenRef(SaleScreen *page)
    : m_page(page)
    , m_alive(page ? page->lifeToken() : std::weak_ptr<int>())
{}

// ----- Key capture guard -----------------------------------------------------------------------

KeyCaptureGuard::KeyCaptureGuard(SaleScreen *page)
    : m_page(page)
{
    if (page) {
        ++page->m_captureSuspensions;
        page->setKeyCapture(false);
    }
}

KeyCaptureGuard::KeyCaptureGuard(KeyCaptureGuard &&other) noexcept
    : m_page(std::exchange(other.m_page, nullptr))
{}

KeyCaptureGuard &KeyCaptureGuard::operator=(KeyCaptureGuard &&other) noexcept
{
    if (this != &other) {
        release();
        m_page = std::exchange(other.m_page, nullptr);
    }
    return *this;
}

KeyCaptureGuard::~KeyCaptureGuard()
{
    release();
}

void KeyCaptureGuard::release()
{
    // Emptying `m_page` first makes a second call harmless, such as the destructor after an
    // explicit `release()`. A screen that is already going yields null and is left alone. With two
    // guards the count goes 2 to 1 and returns, then 1 to 0 and capture comes back.
    if (SaleScreen *page = std::exchange(m_page, SaleScreenRef())) {
        page->m_captureSuspensions = std::max(0, page->m_captureSuspensions - 1);
        if (page->m_captureSuspensions > 0)
            return;
        // Capture has to be on before the focus routine, which gives the listener the keyboard
        // only then.
        page->setKeyCapture(true);
        page->focusListener();
    }
}

SaleScreenTexts::SaleScreenTexts()
    : customerSearch(std::make_unique<widget::TextController>())
    , productSearch(std::make_unique<widget::TextController>())
    , coupon(std::make_unique<widget::TextController>())
    , discount(std::make_unique<widget::TextController>())
{}

// Defined here because the header only declares `TextController`, and `unique_ptr` needs the full
// type to delete it.
SaleScreenTexts::~SaleScreenTexts() = default;

} // namespace norvikmarket
