/*
 * Turns one of the client's error codes into the fixed text shown to users. It indexes a table
 * that holds one text for every number from the first code to the last, including numbers that
 * have no named constant.
 */
#include "publish/ftp_error_text.h"

#include <array>

#include "publish/ftp_error_codes.h"

namespace qc {

namespace {

// Indexed by code - kFtpFirstErrorCode. The texts are shown to users and written to logs
// as they stand (including the cut-off text of 22024).
constexpr std::array<const char*, kFtpLastErrorCode - kFtpFirstErrorCode + 1> kTexts = {
    "no free handles",
    "no global memory",
    "not session owner",
    "cannot initialize network",
    "unable to resolve hostname - please ensure you are connected to the internet, and you "
    "have specified a valid hostname",
    "cannot create socket",
    "cannot accept connection",
    "cannot connect to server",
    "cannot get peer information",
    "cannot bind socket",
    "cannot listen for connection",
    "invalid parameter",
    "invalid FTP handle",
    "socket select error",
    "cannot read from socket",
    "cannot write to socket",
    "end of file on data connection",
    "connection in use",
    "connection is not in use",
    "timeout waiting for socket",
    "internal synchronization error",
    "server closed connection",
    "server is not ready",
    "remote server is not ",
    "unknown problem with remote",
    "unable to set data port",
    "data port already open",
    "data port is closed",
    "file transfer aborted",
    "data connection is read-only",
    "data connection is write-only",
    "unable to set file type",
    "data connection is passive",
    "cannot determine passive address",
    "cannot create local file",
    "cannot open local file",
    "cannot read local file",
    "cannot write local file",
    "Server login failed: check login name and password",
    "cannot open data connection",
    "file unavailable",
    "insufficient storage space",
    "command not recognized",
    "invalid command argument",
    "command not implemented",
    "invalid command sequence",
    "not logged in",
    "account required",
    "cannot access/create a file or directory on server",
    "file exceeded storage allocation",
    "invalid file name",
    "unexpected server error",
    "unable to restart file transfer",
};

}  // namespace

// Example: kFtpCannotOpenLocal, 22036, minus 22001 gives index 35, the 36th text, "cannot open
// local file". The array's size comes from the first and last codes, so texts must stay in code
// order with one per number, and a text for a new last code needs kFtpLastErrorCode raised.
std::string FtpErrorText(int code) {
  // The range check comes before the subtraction, so 0 or any foreign code gives an empty string
  // and never an index outside the table.
  if (code < kFtpFirstErrorCode || code > kFtpLastErrorCode) return {};
  return kTexts[static_cast<std::size_t>(code - kFtpFirstErrorCode)];
}

}  // namespace qc
