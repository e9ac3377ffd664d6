#include "module/finans/view/page/finans_settings_pages.h"

#include "module/finans/view/finans_pages.h"

namespace finans {

QWidget *createExcelImportPage(ExcelImportKind kind)
{
    return createFinansNotBuiltPage(kind == ExcelImportKind::bakiye
                                        ? QStringLiteral("excel_bakiye_ekle")
                                        : QStringLiteral("excel_sanal_kredi_ekle"),
                                    false);
}

} // namespace finans
