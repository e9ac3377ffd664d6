#pragma once

#include <QString>

namespace standin {

//! The refusal texts that more than one route gives: the dispatcher's, the guards', the body
//! readers' and the "not found" texts of records that several modules look up. They are shown
//! to users, so they are Turkish like the real server's. A text that only one route gives stays
//! next to that route.
namespace texts {

// The dispatcher
QString invalidSession();
QString forbiddenTenant();
QString unknownTenant();
QString unknownRoute();
QString methodNotAllowed();
QString badBody();
QString serverError();

// The guards (defaults; a route may give its own text)
QString staffOnly();
QString managerOnly();
QString administratorOnly();
QString permissionMissing();
//! The upload routes' own refusal (the club's folders and the modules' folders).
QString uploadPermissionMissing();

// Look-ups
QString recordNotFound();
QString userNotFound();
QString staffNotFound();
//! A customer route asked to change a staff account's record.
QString staffRecordNotCustomer();
//! Someone other than an administrator asked to change an administrator's record.
QString administratorRecordOnly();

// Credentials
QString usernameTooShort();
QString passwordTooShort();
QString usernameTaken();
QString contactMissing();
//! Sign-ins (or current-password checks) of an account or an address wait this many seconds.
QString tooManyAttempts(qint64 waitMs);

// The body readers; %1 is the field's key
QString fieldMissing(const QString &key);
QString fieldNotText(const QString &key);
QString fieldTooShort(const QString &key, int minLength);
QString fieldTooLong(const QString &key, int maxLength);
//! A text holding a NUL character.
QString fieldHasControl(const QString &key);
//! A body above its route's bound (BodyLimits::maxBytes), in megabytes.
QString bodyTooLarge(qint64 maxBytes);
//! An id of a record that is not there (or not of the kind the key names).
QString fieldUnknownRecord(const QString &key);
QString fieldNotInteger(const QString &key);
QString fieldOutOfRange(const QString &key, const QString &min, const QString &max);
QString fieldNotBoolean(const QString &key);
QString fieldNotAmount(const QString &key);
//! A list field sent as another type.
QString fieldNotList(const QString &key);
QString fieldFractionOfKurus(const QString &key);
QString fieldNotId(const QString &key);
QString fieldNotOneOf(const QString &key, const QString &allowed);
QString fieldUnknown(const QString &key);
QString badPaging();
//! The paging refusal of the report routes.
QString reportPaging();

// Records and choices that several modules look up or refuse alike
QString branchNotFound();
QString branchMissing();
QString branchNotChosen();
//! A branch outside the caller's branches (Guard::requireBranch).
QString branchNotPermitted();
QString memberNotFound();
QString memberMissing();
QString customerNotFound();
QString customerMissing();
QString userAndBranchMissing();
QString permissionsManagerOnly();
QString currencyNotFound();
QString foreignCurrencyNotFound();
QString foreignCurrencyMissing();
QString exchangeRateNotPositive();
QString foreignRateMissing();
QString registerNotFound();
QString registerOfOtherBranch();
QString bankAccountNotFound();
QString bankAccountOfOtherBranch();
QString bankAccountNotForPaymentType();
QString cashierAccountNotFound();
QString paymentTypeInvalid();
//! A direction (of a payment, a posting, a list's filter) that is neither "in" nor "out".
QString directionInvalid();
QString paymentNotFound();
QString instalmentNotFound();
QString orderNotFound();
QString amountNotPositive();
QString amountNotTwoDecimals();
QString instalmentAmountNotPositive();
QString collectionAmountNotPositive();
QString paymentAmountNotPositive();
QString entryDateInFuture();
QString dueDateInPast();
QString dateMissing();
QString periodMissing();
QString endBeforeStart();
QString endNotAfterStart();
QString startAfterEnd();
QString linesMissing();
QString lineAmountUnreadable();
QString withholdingRateInvalid();
QString invoicePdfNotFound();
QString emailInvalid();
QString nameRequired();
QString depotNotFound();
QString depotMissing();
QString productNotFound();
QString categoryNotFound();
QString fileNotFound();
QString uploadNotMultipart();
QString uploadUnreadable();
QString leadRemoved();
QString taskNotFound();
QString taskTemplateNotFound();
QString taskDateMissing();
QString turnstileNotFound();
QString turnstileNameMissing();
QString turnstileTokenMissing();
QString turnstileTokenTaken();
QString lockerNotFound();
QString cardNotFound();
QString rfidNumberMissing();
QString packageNotFound();
QString packageGroupNotFound();
QString campaignNotFound();
QString categoryNameMissing();
QString groupNameMissing();
QString foodCategoryNotFound();
QString foodNotFound();
QString mealNotFound();
QString measurementNotFound();
QString descriptionTooLong();
QString timedExerciseDurationMissing();
//! A permission guard's refusal of a module whose texts name the operation and its code.
QString operationNotPermitted(const QString &operation, const QString &code);
//! The figures of the `number`th line (from 1) do not add up.
QString lineFiguresDisagree(int number);
//! A date of the query that does not read; %1 is the key.
QString queryDateInvalid(const QString &key);
//! The same in the words of the entry-control and stock reports.
QString queryMomentInvalid(const QString &key);
//! The same in the words of the subscription and finance reports, which name the form.
QString queryIsoMomentInvalid(const QString &key);
//! A choice that is none of the offered ones; `what` names it.
QString choiceInvalid(const QString &what);

// Refusals that several routes of one module give
QString lockMissing();
QString incomingInvoiceNotFound();
QString invoicePartyNotFound();
QString dayNameMissing();
QString instalmentDueDateMissing();
QString projectNotFound();
QString projectStatusMissing();
QString permissionTemplateNotFound();
QString departmentMissing();
QString leadStatusUnknown();
QString leadOwnerNotAllowed();
QString discountOverHundredPercent();
QString amountAndQuantityNotPositive();
QString amountOverRemainder();
QString triggerApiInvalid();
QString branchListInvalid();
QString customFieldNotFound();
QString customerAddNotPermitted();
QString planNameMissing();
QString lockerMissing();
QString barcodeTaken();
QString branchPriceExists();
QString planDayNotFound();
QString timeLimitsNotObject();
QString creditNotPositive();
QString cashierAccountMissing();
QString couponNotFound();
QString couponUsed();
QString cartEmpty();
QString cartNotFound();
QString walletCollectionNotPermitted();
QString amountNotWhole();
QString customerListNotPermitted();
QString trainerNotFound();
QString serviceNotFound();
QString roomNotFound();
QString capacityNotPositive();
QString sessionCancelled();
// A weekly time (trainers' hours, routine classes): a day 1–7, hours 0–23, minutes 0–59
QString dayNotInWeek();
QString startHourInvalid();
QString startMinuteInvalid();
QString endHourInvalid();
QString endMinuteInvalid();
QString foodLabelsUnreadable();
QString noActivePackage();
//! The entry-control lists' paging (limit, skip) that is not a whole number from zero.
QString limitSkipInvalid();
QString packagePriceNotPositive();
QString productGroupNotFound();
// A member's choice (in the member form and the member lists' filters) that names no record
QString professionChoiceNotFound();
QString customerGroupChoiceNotFound();
QString salesChannelChoiceNotFound();
QString representativeChoiceNotFound();
QString trainerChoiceNotFound();

} // namespace texts

//! A text the stand-in also gives in the client's other languages: its Azerbaijani, English and
//! Arabic forms, chosen by the caller's "x-app-lang-code".
struct Translations
{
    const char16_t *az;
    const char16_t *en;
    const char16_t *ar;

    //! The form for `langCode` ("az", "en", "ar"); `turkish` for "tr" and any other code.
    QString in(const QString &langCode, const QString &turkish) const;
};

} // namespace standin
