#pragma once
// The functions of snap7's shared library that Keystrel calls, declared as
// the library exports them (its own headers pull in far more and clash
// with the standard library's names in C++20).
#include <cstdint>

#if defined(_WIN32)
#define KS_S7API __stdcall
#else
#define KS_S7API
#endif

// NOLINTBEGIN(readability-identifier-naming, modernize-use-using)
extern "C" {
typedef uintptr_t S7Object;
struct TS7DataItem {
    int Area;
    int WordLen;
    int Result;
    int DBNumber;
    int Start;
    int Amount;
    void* pdata;
};

S7Object KS_S7API Cli_Create();
void KS_S7API Cli_Destroy(S7Object& Client);
int KS_S7API Cli_SetConnectionParams(S7Object Client, const char* Address, uint16_t LocalTSAP,
                                     uint16_t RemoteTSAP);
int KS_S7API Cli_Connect(S7Object Client);
int KS_S7API Cli_Disconnect(S7Object Client);
int KS_S7API Cli_Abort(S7Object Client);  // Keystrel's own patch (third_party/snap7/patches)
int KS_S7API Cli_SetParam(S7Object Client, int ParamNumber, void* pValue);
int KS_S7API Cli_ReadMultiVars(S7Object Client, TS7DataItem* Item, int ItemsCount);
int KS_S7API Cli_GetPduLength(S7Object Client, int& Requested, int& Negotiated);

S7Object KS_S7API Srv_Create();
void KS_S7API Srv_Destroy(S7Object& Server);
int KS_S7API Srv_SetParam(S7Object Server, int ParamNumber, void* pValue);
int KS_S7API Srv_StartTo(S7Object Server, const char* Address);
int KS_S7API Srv_Stop(S7Object Server);
int KS_S7API Srv_RegisterArea(S7Object Server, int AreaCode, uint16_t Index, void* pUsrData, int Size);
int KS_S7API Srv_LockArea(S7Object Server, int AreaCode, uint16_t Index);
int KS_S7API Srv_UnlockArea(S7Object Server, int AreaCode, uint16_t Index);
int KS_S7API Srv_ErrorText(int Error, char* Text, int TextLen);
}
// NOLINTEND(readability-identifier-naming, modernize-use-using)
