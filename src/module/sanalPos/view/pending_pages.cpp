/*
 * Answers a request for the payment link list with the shell's not-built page.
 */
#include "core/i18n/lang.h"
#include "module/sanalPos/public/sanal_pos_pages.h"
#include "shell/not_built_panel.h"

namespace sanalPos {

namespace {

// One key gives both strings, here the translated text and "odeme_linkleriPage".
QWidget *pending(const char *key)
{
    return shell::notBuiltPage(core::Lang::txt(QLatin1String(key)), true,
                               QLatin1String(key) + QStringLiteral("Page"));
}

} // namespace

QWidget *createOdemeLinkleri(OdemeLinkListesi)
{
    return pending("odeme_linkleri");
}

} // namespace sanalPos
