// The FTP client's error codes (0 = success) and how libcurl results and FTP replies map
// onto them.
#pragma once

namespace qc {

inline constexpr int kFtpFirstErrorCode = 22001;
inline constexpr int kFtpLastErrorCode = 22053;

inline constexpr int kFtpNoMemory = 22002;
inline constexpr int kFtpCannotInitialize = 22004;
inline constexpr int kFtpCannotResolve = 22005;
inline constexpr int kFtpCannotAccept = 22007;
inline constexpr int kFtpCannotConnect = 22008;
inline constexpr int kFtpCannotBind = 22010;
inline constexpr int kFtpInvalidParameter = 22012;
inline constexpr int kFtpCannotRead = 22015;
inline constexpr int kFtpCannotWrite = 22016;
inline constexpr int kFtpEndOfData = 22017;
inline constexpr int kFtpConnectionInUse = 22018;
inline constexpr int kFtpTimeout = 22020;
inline constexpr int kFtpServerClosed = 22022;
inline constexpr int kFtpUnknownRemoteProblem = 22025;
inline constexpr int kFtpCannotSetDataPort = 22026;
inline constexpr int kFtpTransferAborted = 22029;
inline constexpr int kFtpCannotSetType = 22032;
inline constexpr int kFtpNoPassiveAddress = 22034;
inline constexpr int kFtpCannotOpenLocal = 22036;
inline constexpr int kFtpCannotReadLocal = 22037;
inline constexpr int kFtpCannotWriteLocal = 22038;
inline constexpr int kFtpLoginFailed = 22039;
inline constexpr int kFtpCannotOpenData = 22040;
inline constexpr int kFtpFileUnavailable = 22041;
inline constexpr int kFtpInsufficientStorage = 22042;
inline constexpr int kFtpCommandNotRecognized = 22043;
inline constexpr int kFtpInvalidArgument = 22044;
inline constexpr int kFtpNotImplemented = 22045;
inline constexpr int kFtpBadSequence = 22046;
inline constexpr int kFtpNotLoggedIn = 22047;
inline constexpr int kFtpAccountRequired = 22048;
inline constexpr int kFtpCannotAccessRemote = 22049;
inline constexpr int kFtpStorageExceeded = 22050;
inline constexpr int kFtpInvalidFileName = 22051;
inline constexpr int kFtpUnexpectedServerError = 22052;
inline constexpr int kFtpCannotRestart = 22053;

// The error code for a failed FTP reply (4xx or 5xx); 0 for any other reply code.
int FtpCodeForReply(int replyCode);
// The error code for a libcurl result (a CURLcode value); 0 for CURLE_OK.
int FtpCodeForCurlResult(int curlResult);

}  // namespace qc
