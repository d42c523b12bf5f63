// The least a check of 512 words on one PLC must do: one snap7 connection
// and multi-item reads of 20 words each (what a 480-byte PDU carries).
// Usage: bare_multi_read ADDRESS PORT DB COUNT
#include <cstdio>
#include <cstdlib>

#include "online/snap7_api.h"

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    const int db = std::atoi(argv[3]), count = std::atoi(argv[4]);
    S7Object c = Cli_Create();
    auto port = static_cast<uint16_t>(std::atoi(argv[2]));
    Cli_SetParam(c, 2, &port);
    Cli_SetConnectionParams(c, argv[1], 0x0100, 0x0101);
    if (Cli_Connect(c) != 0) return 1;
    unsigned char data[20][2];
    TS7DataItem items[20];
    long sum = 0;
    for (int first = 0; first < count; first += 20) {
        const int n = count - first < 20 ? count - first : 20;
        for (int i = 0; i < n; ++i) items[i] = {0x84, 0x02, 0, db, 2 * (first + i), 2, data[i]};
        if (Cli_ReadMultiVars(c, items, n) != 0) return 1;
        for (int i = 0; i < n; ++i) sum += items[i].Result == 0 ? (data[i][0] << 8 | data[i][1]) : 0;
    }
    Cli_Disconnect(c);
    Cli_Destroy(c);
    std::printf("%ld\n", sum);
    return 0;
}
