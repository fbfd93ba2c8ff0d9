/*
 * Turns the two ways a transfer can report failure, a numeric FTP reply and a libcurl result, into
 * the client's own error codes, so one text table (FtpErrorText) and one set of constants serve
 * both. Both functions are pure lookups with no shared state, and 0 means no error for either.
 */
#include "publish/ftp_error_codes.h"

#include <curl/curl.h>

namespace qc {

int FtpCodeForReply(int replyCode) {
  // A reply outside 400–599, such as a 1xx preliminary or a 2xx success, is not a failure and
  // yields 0. Inside the range, a code without its own case, such as 455, yields
  // kFtpUnknownRemoteProblem.
  if (replyCode < 400 || replyCode > 599) return 0;
  switch (replyCode) {
    case 421: return kFtpServerClosed;
    case 425: return kFtpCannotOpenData;
    case 426: return kFtpTransferAborted;
    case 450: return kFtpFileUnavailable;
    case 451: return kFtpUnexpectedServerError;
    case 452: return kFtpInsufficientStorage;
    case 500: return kFtpCommandNotRecognized;
    case 501: return kFtpInvalidArgument;
    case 502:
    case 504: return kFtpNotImplemented;
    case 503: return kFtpBadSequence;
    case 530: return kFtpNotLoggedIn;
    case 532: return kFtpAccountRequired;
    case 550: return kFtpCannotAccessRemote;
    case 552: return kFtpStorageExceeded;
    case 553: return kFtpInvalidFileName;
    default: return kFtpUnknownRemoteProblem;
  }
}

// The int is cast back to CURLcode. Several libcurl results share one code, so the code alone does
// not tell which result produced it.
int FtpCodeForCurlResult(int curlResult) {
  switch (static_cast<CURLcode>(curlResult)) {
    case CURLE_OK: return 0;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_FAILED_INIT:
    case CURLE_USE_SSL_FAILED: return kFtpCannotInitialize;
    case CURLE_URL_MALFORMAT:
    case CURLE_BAD_FUNCTION_ARGUMENT: return kFtpInvalidParameter;
    case CURLE_COULDNT_RESOLVE_HOST: return kFtpCannotResolve;
    case CURLE_COULDNT_CONNECT: return kFtpCannotConnect;
    case CURLE_WEIRD_SERVER_REPLY: return kFtpUnknownRemoteProblem;
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_REMOTE_FILE_NOT_FOUND: return kFtpCannotAccessRemote;
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT: return kFtpCannotAccept;
    case CURLE_FTP_WEIRD_PASS_REPLY:
    case CURLE_LOGIN_DENIED: return kFtpLoginFailed;
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_CANT_GET_HOST: return kFtpNoPassiveAddress;
    case CURLE_FTP_COULDNT_SET_TYPE: return kFtpCannotSetType;
    case CURLE_PARTIAL_FILE: return kFtpEndOfData;
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_UPLOAD_FAILED: return kFtpFileUnavailable;
    case CURLE_WRITE_ERROR: return kFtpCannotWriteLocal;
    case CURLE_READ_ERROR: return kFtpCannotReadLocal;
    case CURLE_OUT_OF_MEMORY: return kFtpNoMemory;
    case CURLE_OPERATION_TIMEDOUT: return kFtpTimeout;
    case CURLE_FTP_PORT_FAILED: return kFtpCannotSetDataPort;
    case CURLE_FTP_COULDNT_USE_REST:
    case CURLE_RANGE_ERROR: return kFtpCannotRestart;
    case CURLE_ABORTED_BY_CALLBACK: return kFtpTransferAborted;
    case CURLE_INTERFACE_FAILED: return kFtpCannotBind;
    case CURLE_GOT_NOTHING: return kFtpServerClosed;
    case CURLE_SEND_ERROR: return kFtpCannotWrite;
    case CURLE_RECV_ERROR: return kFtpCannotRead;
    case CURLE_FILESIZE_EXCEEDED: return kFtpStorageExceeded;
    case CURLE_REMOTE_DISK_FULL: return kFtpInsufficientStorage;
    case CURLE_FTP_PRET_FAILED: return kFtpCommandNotRecognized;
    // Every result not listed becomes kFtpUnexpectedServerError rather than 0, so an unlisted
    // failure is never read as success.
    default: return kFtpUnexpectedServerError;
  }
}

}  // namespace qc
