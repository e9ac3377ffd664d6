#include "core/session/saved_login_list.h"

#include "core/app_context.h"
#include "core/session/session_runtime.h"

#include <QJsonDocument>
#include <QSettings>

namespace core {

namespace {

struct Entry
{
    QString text;
    std::optional<AccountModel> account; // none: the entry cannot be read
};

QList<Entry> readEntries(const QStringList &texts)
{
    QList<Entry> entries;
    entries.reserve(texts.size());
    for (const QString &text : texts)
        entries.append(Entry{text, SavedLoginList::readEntry(text)});
    return entries;
}

QStringList storedTexts()
{
    return AppContext::instance()
        .preferences()
        .value(SavedLoginList::preferenceKey())
        .toStringList();
}

void writeTexts(const QStringList &texts)
{
    QSettings &preferences = AppContext::instance().preferences();
    preferences.setValue(SavedLoginList::preferenceKey(), texts);
    preferences.sync();
}

std::optional<QString> encode(const AccountModel &account)
{
    const std::optional<QJsonObject> json = account.toJson();
    if (!json)
        return std::nullopt;
    return QString::fromUtf8(QJsonDocument(*json).toJson(QJsonDocument::Compact));
}

//! The text a kept entry is written back as: re-encoded through fromJson and toJson, except an
//! entry whose token cannot be opened now (or not protected now), which keeps its original text.
QString keptText(const Entry &entry)
{
    if (entry.account->sessionTokenLocked)
        return entry.text;
    return encode(*entry.account).value_or(entry.text);
}

//! Holds the list lock and the loaded keys for one read-change-write of the list.
QCoro::Task<AsyncMutex::Lock> lockList()
{
    SessionRuntime &runtime = AppContext::instance().sessionRuntime();
    AsyncMutex::Lock lock = co_await runtime.savedLoginLock.lock();
    co_await runtime.vault.load();
    co_return lock;
}

} // namespace

std::optional<AccountModel> SavedLoginList::readEntry(const QString &text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject())
        return std::nullopt;
    return AccountModel::fromJson(document.object());
}

QStringList SavedLoginList::keptEntries(const QStringList &texts, const AccountModel &account)
{
    QStringList kept;
    for (const Entry &entry : readEntries(texts)) {
        if (!entry.account || entry.account->isSameLogin(account))
            continue;
        kept.append(keptText(entry));
    }
    return kept;
}

QString SavedLoginList::preferenceKey()
{
    const QString &key = AppContext::instance().accountListKey;
    return key.isEmpty() ? QStringLiteral("stravon_vexa_accountList") : key;
}

QCoro::Task<QList<AccountModel>> SavedLoginList::accounts()
{
    // Reading waits for a rewrite in progress so that it never sees half of one.
    SessionRuntime &runtime = AppContext::instance().sessionRuntime();
    auto lock = co_await runtime.savedLoginLock.lock();
    const QStringList texts = storedTexts();
    QList<AccountModel> accounts;
    // An empty list opens no token: the key store (the system keychain, a key file made on
    // first use) is reached once there is one, not by a start that only shows the sign-in.
    if (texts.isEmpty())
        co_return accounts;
    co_await runtime.vault.load();
    for (const Entry &entry : readEntries(texts)) {
        if (entry.account)
            accounts.append(*entry.account);
    }
    co_return accounts;
}

QCoro::Task<> SavedLoginList::save(AccountModel account)
{
    if (account.isRemote || account.sessionTokenLocked)
        co_return;
    auto lock = co_await lockList();
    const QList<Entry> entries = readEntries(storedTexts());
    // Every confirmed session saves its account again, mostly unchanged: the list is then left
    // as it is on disk instead of being rewritten (and synced) only for a fresh seal.
    for (const Entry &entry : entries) {
        if (entry.account && entry.account->isSameLogin(account)) {
            if (account.isSavedIn(QJsonDocument::fromJson(entry.text.toUtf8()).object()))
                co_return;
            break;
        }
    }
    const std::optional<QString> text = encode(account);
    if (!text) {
        qCWarning(lcSession) << "[Session] saved login not written: no key to protect it";
        co_return;
    }
    QStringList texts;
    bool replaced = false;
    for (const Entry &entry : entries) {
        if (!replaced && entry.account && entry.account->isSameLogin(account)) {
            texts.append(*text);
            replaced = true;
        } else {
            // saveConfig leaves the other entries as they are, unreadable ones included.
            texts.append(entry.text);
        }
    }
    if (!replaced)
        texts.append(*text);
    writeTexts(texts);
}

QCoro::Task<> SavedLoginList::replaceWithLogin(AccountModel account)
{
    auto lock = co_await lockList();
    const std::optional<QString> text = encode(account);
    if (!text) {
        // Better no new entry than one with its token in clear; the list stays as it was.
        qCWarning(lcSession) << "[Session] saved login not written: no key to protect it";
        co_return;
    }
    QStringList texts = keptEntries(storedTexts(), account);
    texts.append(*text);
    writeTexts(texts);
}

QCoro::Task<> SavedLoginList::remove(AccountModel account)
{
    auto lock = co_await lockList();
    writeTexts(keptEntries(storedTexts(), account));
}

} // namespace core
