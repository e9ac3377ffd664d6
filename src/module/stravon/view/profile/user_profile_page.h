#pragma once

// The member profile of a user identifier, as other modules' lists open it.

#include <QString>
#include <QWidget>
#include <optional>

namespace stravon {

//! Shows the profile frame the registry's user-page factory makes for `userId`; it loads
//! nothing itself. Empty without an identifier or a factory.
class UserProfilePage final : public QWidget
{
    Q_OBJECT
public:
    explicit UserProfilePage(std::optional<QString> userId, QWidget *parent = nullptr);

    const std::optional<QString> &userId() const { return m_userId; }

private:
    std::optional<QString> m_userId;
};

} // namespace stravon
