#pragma once
// With no sound device, OpenAL Soft and the ALSA library it opens print about
// ten lines about every probe that failed; the game's own one line ("sound is
// off: ...") says all a player needs. Quiet() turns both libraries' logging
// off before the first device is opened, unless the user has asked for
// OpenAL Soft's log (ALSOFT_LOGLEVEL set): then both are left as they are.
class AudioLibraryLogs {
public:
    static void Quiet();
};
