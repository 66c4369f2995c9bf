// The injection framework, in one include.
#pragma once

#include "engine/inject/Command.h"
#include "engine/inject/CommandBinder.h"
#include "engine/inject/Context.h"
#include "engine/inject/Injectable.h"
#include "engine/inject/InjectionBinder.h"
#include "engine/inject/Signal.h"
#include "engine/inject/View.h"
