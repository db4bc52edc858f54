#pragma once
// The node-file container: the read and write handles and their nodes.
#include "model/file_node.h"
#include "model/node_file_read_handle.h"
#include "model/node_file_write_handle.h"
