#pragma once
// Everything the application's own code may call of the platform.
//
// On a run's thread, these raise ThreadEndException once the run is stopped:
// RuntimeBackgroundTask, Microseconds, NotePlayer's PlayNote and Instrument
// setter, Sound's Play and IsPlaying, Thread's AddUserInterfaceUpdate and its
// Stop from its own run. Everything else goes on: the random source, member
// lookups, Sound's other calls, counted references, casts and collections.

#include "platform/audio/NotePlayer.h"
#include "platform/audio/Sound.h"
#include "platform/files/FolderItem.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Collections.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/PropertySet.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Variant.h"
#include "platform/threads/Thread.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DesktopApplication.h"
#include "platform/ui/DesktopWindow.h"
#include "platform/ui/FileType.h"
#include "platform/ui/Menus.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ProcessLifecycle.h"
