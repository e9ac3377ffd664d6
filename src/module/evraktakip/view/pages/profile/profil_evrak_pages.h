#pragma once

// The member profile's "evraklar" content: the member's documents.

#include "core/model/server_record.h"

class QWidget;

namespace evraktakip {

//! The documents page of `member` (the record the profile shows).
QWidget *createProfilEvrakIslemleri(const core::ServerRecord &member);

} // namespace evraktakip
