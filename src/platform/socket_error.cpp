/*
 * Maps a platform socket error number onto Net_Error with one switch per platform, over the
 * Winsock or errno constants. Zero means no error, and any number not listed is Other.
 */
#include "platform/socket_error.h"

#ifdef _WIN32
#include <winsock2.h>
#else
#include <cerrno>
#endif

namespace ks {

Net_Error Classify_Socket_Error(int code) {
#ifdef _WIN32
    switch (code) {
        case 0:
            return Net_Error::None;
        case WSAECONNREFUSED:
            return Net_Error::Refused;
        case WSAETIMEDOUT:
            return Net_Error::Timed_Out;
        case WSAEHOSTUNREACH:
        // Host or network unreachable or down are reported as one kind.
        case WSAENETUNREACH:
        case WSAEHOSTDOWN:
        case WSAENETDOWN:
            return Net_Error::Unreachable;
        // Connections reset, aborted, no longer connected or shut down all count as Reset.
        case WSAECONNRESET:
        case WSAECONNABORTED:
        case WSAENOTCONN:
        case WSAESHUTDOWN:
            return Net_Error::Reset;
        default:
            return Net_Error::Other;
    }
#else
    switch (code) {
        case 0:
            return Net_Error::None;
        case ECONNREFUSED:
            return Net_Error::Refused;
        case ETIMEDOUT:
            return Net_Error::Timed_Out;
        case EHOSTUNREACH:
        case ENETUNREACH:
        case EHOSTDOWN:
        case ENETDOWN:
            return Net_Error::Unreachable;
        case ECONNRESET:
        case ECONNABORTED:
        case ENOTCONN:
        // A broken pipe, writing on a connection whose other end has gone, counts as Reset too.
        case EPIPE:
            return Net_Error::Reset;
        default:
            return Net_Error::Other;
    }
#endif
}

}  // namespace ks
