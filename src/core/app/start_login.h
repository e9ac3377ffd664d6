#pragma once

#include <QString>
#include <optional>

namespace core {

//! A login handed to the program for its start, so that a launcher (scripts/run with the demo
//! club) signs in without anyone typing. The login page uses it once per run, and only while no
//! login is saved on this computer; it then goes through the password login like a typed one.
struct StartLogin
{
    QString accountNo;
    QString username;
    QString password;
};

//! The environment variables of the start login: facility code, user name and password.
inline constexpr char kStartLoginAccountNoVariable[] = "STRAVON_LOGIN_ACCOUNT_NO";
inline constexpr char kStartLoginUsernameVariable[] = "STRAVON_LOGIN_USERNAME";
inline constexpr char kStartLoginPasswordVariable[] = "STRAVON_LOGIN_PASSWORD";

//! Reads the start login from the environment and removes its three variables from it, so that
//! no program started from this one inherits the password. None unless all three are set and
//! not blank. Values are never logged; a partial set is logged by its missing names.
std::optional<StartLogin> takeStartLogin();

} // namespace core
