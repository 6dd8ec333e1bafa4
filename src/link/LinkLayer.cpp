// The link layer: engine, port setting and simulated repeater.
