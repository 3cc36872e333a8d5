#pragma once
// Everything of the window layer in one include.
#include "platform/user/input.h"
#include "platform/user/menu.h"
#include "platform/user/message.h"
#include "platform/user/message_box.h"
#include "platform/user/messages.h"
#include "platform/user/metrics.h"
#include "platform/user/paint.h"
#include "platform/user/scroll.h"
#include "platform/user/session.h"
#include "platform/user/styles.h"
#include "platform/user/types.h"
#include "platform/user/window.h"
