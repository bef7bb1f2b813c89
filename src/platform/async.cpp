#include "platform/async.h"
