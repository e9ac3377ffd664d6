#pragma once

// Every page of the SMS module that a registration or the home page opens, one factory each.
// Each factory lives in its page's own source file; a page that is not built yet answers
// `shell::notBuiltPage` under its title, so its entry, key and permission are in place before
// the page is.

#include "core/model/server_record.h"

#include <QPointer>
#include <QString>

class QWidget;

namespace sms {

//! The module's home page: navigation and the dashboard (the navigation entry "sms").
QWidget *newSvSmsHome();
//! Bulk SMS to filtered members ("sv_toplu_sms", "toplu_sms", web view "topluSms").
QWidget *newSvTopluSms();
//! SMS to the numbers of a spreadsheet column ("sv_excel_sms").
QWidget *newSvSmsExcelYukleme();
//! The remaining credit ("sv_kalan_kredi", "kalan_sms_kredi").
QWidget *newSvSmsKalanKredi();
//! The provider settings ("sv_sms_ayarlar", "sms_ayarlar", web view "smsAyarlari").
QWidget *newSvSmsAyarlar();
//! The log report, opened full screen from the home page under "sms_loglari".
QWidget *newSvSmsLog();
//! One SMS to the member whose profile is open (the profile button "bireysel_sms").
QWidget *newSvBireyselSms(const core::ServerRecord &member);

} // namespace sms
