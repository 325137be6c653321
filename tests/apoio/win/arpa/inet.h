// The byte-order calls tests take from <arpa/inet.h> are Winsock's on Windows.
#pragma once
#include <winsock2.h>
