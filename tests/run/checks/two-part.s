	.data
	.globl	_count
_count:
	.long	3

	.text
	.globl	_greet
_greet:
	pushl	4(%esp)
	pushl	$format
	call	_printf
	addl	$8, %esp
	ret

	.section .rdata,"dr"
format:
	.asciz	"greetings from the other object, %d times\n"
